#pragma once
// Forward declarations of the view types, for headers that only name them (pointers, references, parameters).

namespace Kovrin::Quillon::View {

enum class ViewState;
enum class ReferenceScreen;
enum class RenderSpace;
enum class SimulateType;

struct ViewModel;
struct ViewerProperties;
struct SimulatedDevice;
class ViewOperator;
class ViewStream;
class Viewer;
class ViewerSettings;
class SafeAreaAdjuster;
class Button;

template <class TView>
class IViewSource;
template <class TView, class TModel>
class ViewController;

}  // namespace Kovrin::Quillon::View

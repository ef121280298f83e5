#pragma once
// The interface theme and the process-wide current one. The theme is Light when the program starts and is not saved;
// the launch sets Light before the home screen loads, the QA tool may switch it. Widgets read it when they build or
// theme themselves, so a change shows on what is built afterwards. Main thread.
//
//   if (ViewTypeData::GetViewType() == ViewType::Warm) ...

namespace Lexaline::Art {

enum class ViewType : int { Light = 0, Warm = 1 };

class ViewTypeData {
public:
    static ViewType GetViewType() { return _viewType; }
    static void SetViewType(ViewType viewType) { _viewType = viewType; }
    static void ResetForTesting() { _viewType = ViewType::Light; }

private:
    static inline ViewType _viewType = ViewType::Light;
};

}  // namespace Lexaline::Art

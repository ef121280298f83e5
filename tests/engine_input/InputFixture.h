#pragma once
// The UI input tests' world: a booted player on a 400 x 800 screen, an event system, and an overlay canvas of scale
// 1 with a raycaster, so canvas units are screen pixels. Boxes are placed by their bottom-left corner in pixels
// relative to their parent's bottom-left corner. A Recorder logs every pointer event it gets as "<name>.<event>".

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/EventSystem/EventInterfaces.h"
#include "Engine/EventSystem/EventSystem.h"
#include "Engine/EventSystem/GraphicRaycaster.h"
#include "Engine/EventSystem/PointerScript.h"
#include "Engine/Graphics/Image.h"
#include "Engine/Ui/Canvas.h"
#include "Engine/Ui/RectTransform.h"
#include "tests/support/TestDriver.h"

namespace InputTests {

using namespace Engine;

using Log = std::vector<std::string>;

// Pointer handlers only (no drag handlers).
class Recorder : public Component,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler {
public:
    Recorder(Log* log, std::string name) : _log(log), _name(std::move(name)) {}
    void OnPointerEnter(PointerEventData&) override { Add("enter"); }
    void OnPointerExit(PointerEventData&) override { Add("exit"); }
    void OnPointerDown(PointerEventData&) override { Add("down"); }
    void OnPointerUp(PointerEventData&) override { Add("up"); }
    void OnPointerClick(PointerEventData&) override { Add("click"); }

protected:
    void Add(const std::string& event) { _log->push_back(_name + "." + event); }

private:
    Log* _log;
    std::string _name;
};

// Down, up and the drag family (no click): what a draggable piece handles.
class DragRecorder : public Component,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IInitializePotentialDragHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler,
                     public IDropHandler {
public:
    DragRecorder(Log* log, std::string name) : _log(log), _name(std::move(name)) {}
    void OnPointerDown(PointerEventData&) override { Add("down"); }
    void OnPointerUp(PointerEventData&) override { Add("up"); }
    void OnInitializePotentialDrag(PointerEventData&) override { Add("init"); }
    void OnBeginDrag(PointerEventData&) override { Add("begin"); }
    void OnDrag(PointerEventData&) override { Add("drag"); }
    void OnEndDrag(PointerEventData&) override { Add("end"); }
    void OnDrop(PointerEventData&) override { Add("drop"); }

private:
    void Add(const std::string& event) { _log->push_back(_name + "." + event); }
    Log* _log;
    std::string _name;
};

class InputFixture : public ::testing::Test {
protected:
    InputFixture() : driver(Options()) {
        driver.Boot();
        events = GameObject::Create("EventSystem")->AddComponent<EventSystem>();
        GameObject* canvasObject = GameObject::Create("Canvas");
        canvas = canvasObject->AddComponent<Canvas>();
        canvasObject->AddComponent<GraphicRaycaster>();
        Canvas::ForceUpdateCanvases();
        root = RectTransform::Of(canvasObject);
    }

    static Testing::TestDriver::Options Options() {
        Testing::TestDriver::Options o;
        o.screenWidth = 400;
        o.screenHeight = 800;
        return o;
    }

    // A rectangle at `at` (bottom-left corner, pixels from the parent's bottom-left corner) of size `size`.
    static RectTransform* Place(const std::string& name, RectTransform* parent, Vector2 at, Vector2 size) {
        RectTransform* rect = RectTransform::Create(name, parent);
        rect->SetAnchors({0, 0}, {0, 0});
        rect->SetPivot({0, 0});
        rect->SetSizeDelta(size);
        rect->SetAnchoredPosition(at);
        return rect;
    }
    // The same with an image, so that it takes hits.
    static Image* Box(const std::string& name, RectTransform* parent, Vector2 at, Vector2 size) {
        return Place(name, parent, at, size)->GetGameObject()->AddComponent<Image>();
    }

    void Play(PointerScript& script) { script.Run([this] { driver.Step(); }); }
    void Play(PointerScript&& script) { Play(script); }

    Log log;  // before the driver: handlers may write to it while the player shuts down
    Testing::TestDriver driver;
    EventSystem* events = nullptr;
    Canvas* canvas = nullptr;
    RectTransform* root = nullptr;
};

inline std::string Join(const Log& log) {
    std::string out;
    for (const auto& e : log) out += (out.empty() ? "" : " ") + e;
    return out;
}

}  // namespace InputTests

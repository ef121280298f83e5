#pragma once
// Look-alike copies of drawn object trees. CopyVisual(source, parent) builds a new tree under `parent` that draws as
// `source` does at the moment of the call: every object with its name, active flag and local pose, its rectangle
// (anchors, pivot, anchored position, size), and copies of its images, texts and canvas groups with their settings
// (colour, own material as a copy of its own, raycast target and padding; sprite and fill; string and text
// settings; alpha, raycast blocking, interactivity). Nothing else is copied: no behaviour, buttons, layouts or masks,
// so the copy does nothing by itself and later changes to the source leave it as it was. The copy's root is the last
// child of `parent` (null: the root of the active scene). A null source makes nothing and answers null.
//
// Made for stand-ins that animate away while the original is re-used at once (a list row's outgoing content).

namespace Engine {

class GameObject;

GameObject* CopyVisual(const GameObject* source, GameObject* parent);

}  // namespace Engine

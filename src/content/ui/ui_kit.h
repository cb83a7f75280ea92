#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/math.h"
#include "platform/ui.h"

namespace rubble {

class Menu;

// The interface's look, shared by every page: colours and the few pieces
// every panel is made of (rounded panels, labels, icon and text buttons,
// menu pages), laid out at the 1920 x 1080 reference.
inline const Color kPanel{0.08f, 0.09f, 0.12f, 0.72f};
// The weapon bar is solid: rubble and weather never show through it.
inline const Color kBar{0.08f, 0.09f, 0.12f, 1};
inline const Color kButton{0.2f, 0.22f, 0.28f, 0.92f};
inline const Color kText{0.96f, 0.96f, 0.94f, 1};
inline const Color kAccent{1, 0.62f, 0.2f, 1};

Image* AddImage(SceneObject* o, const std::shared_ptr<Sprite>& sprite, const Color& c);
// Rounded panels and buttons stretch by their slices, keeping round corners.
Image* AddPanelImage(SceneObject* o, float radius, const Color& c);
Text* AddLabel(Transform* parent, const std::string& text, int size, Vector2 anchor, Vector2 box,
               Vector2 pos, TextAnchor align = TextAnchor::MiddleCenter);
// A square touch button with an icon; `onClick` runs on a click.
Button* IconButton(const char* name, Transform* parent, Vector2 anchor, Vector2 pos, float size,
                   const std::shared_ptr<Sprite>& icon, std::function<void()> onClick,
                   Image** iconOut = nullptr);
// A wide labelled button for the pages.
Image* TextButton(Transform* parent, const std::string& label, Vector2 pos, Vector2 size,
                  std::function<void()> onClick);
// A menu window of `rows` button rows under the top bar, hidden at first.
SceneObject* Page(const char* name, Menu* menu, const char* title, int rows);

}  // namespace rubble

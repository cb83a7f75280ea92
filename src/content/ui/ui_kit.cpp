/*
 * Makes the common pieces of the interface, the larger ones out of the smaller. AddPanelImage
 * builds on AddImage, both buttons and the menu window build on AddPanelImage, and TextButton and
 * Page add their captions through AddLabel. Apart from the two image helpers, which add to an
 * object they are given, these functions create their own object under a parent and return a raw
 * pointer to a part of it.
 */
#include "content/ui/ui_kit.h"

#include "ui/menu.h"

namespace rubble {

Image* AddImage(SceneObject* o, const std::shared_ptr<Sprite>& sprite, const Color& c) {
  auto* img = o->AddComponent<Image>();
  img->SetSprite(sprite);
  img->SetColor(c);
  return img;
}

Image* AddPanelImage(SceneObject* o, float radius, const Color& c) {
  Image* img = AddImage(o, SpriteFactory::RoundedRect(radius), c);
  img->SetType(Image::Type::Sliced);
  return img;
}

Text* AddLabel(Transform* parent, const std::string& text, int size, Vector2 anchor, Vector2 box,
               Vector2 pos, TextAnchor align) {
  auto* o = CreateUiObject("label", parent);
  o->GetComponent<RectTransform>()->Place(anchor, box, pos);
  auto* t = o->AddComponent<Text>();
  t->SetText(text);
  t->SetFontSize(size);
  t->SetAlignment(align);
  t->SetColor(kText);
  // Text lies on top of its button or tile, so it must let touches through to the image behind it.
  t->SetRaycastTarget(false);
  return t;
}

Button* IconButton(const char* name, Transform* parent, Vector2 anchor, Vector2 pos, float size,
                   const std::shared_ptr<Sprite>& icon, std::function<void()> onClick,
                   Image** iconOut) {
  auto* o = CreateUiObject(name, parent);
  o->GetComponent<RectTransform>()->Place(anchor, {size, size}, pos);
  auto* bg = AddPanelImage(o, 20, kButton);
  auto* b = o->AddComponent<Button>();
  b->SetTargetGraphic(bg);
  b->onClick.AddListener(std::move(onClick));
  auto* iconObj = CreateUiObject("icon", o->transform());
  // Insets the icon by 16% of the size on every side: a 100 unit button has a 68 unit icon.
  iconObj->GetComponent<RectTransform>()->Stretch({size * 0.16f, size * 0.16f},
                                                  {-size * 0.16f, -size * 0.16f});
  auto* img = AddImage(iconObj, icon, Color::White());
  img->SetRaycastTarget(false);
  img->SetPreserveAspect(true);
  // Callers that want to change the icon later pass iconOut; null skips it.
  if (iconOut) *iconOut = img;
  return b;
}

// Returns the background image instead of the Button, so a caller can recolour it. The anchor is
// the parent's top centre, so a negative pos.y moves the button down.
Image* TextButton(Transform* parent, const std::string& label, Vector2 pos, Vector2 size,
                  std::function<void()> onClick) {
  auto* o = CreateUiObject(label.c_str(), parent);
  o->GetComponent<RectTransform>()->Place({0.5f, 1}, size, pos);
  auto* bg = AddPanelImage(o, 16, Color::White());
  auto* b = o->AddComponent<Button>();
  b->SetTargetGraphic(bg);
  b->onClick.AddListener(std::move(onClick));
  auto* t = AddLabel(o->transform(), label, 34, {0.5f, 0.5f}, size, {});
  t->SetColor(Color(0.1f, 0.1f, 0.12f, 1));
  return bg;
}

SceneObject* Page(const char* name, Menu* menu, const char* title, int rows) {
  // 150 for title and margins plus 120 a row: 3 rows make 510.
  float height = 150 + 120 * static_cast<float>(rows);
  auto* page = CreateUiObject(name, menu->transform());
  page->GetComponent<RectTransform>()->Place({1, 1}, {520, height}, {-40, -150});
  AddPanelImage(page, 24, kPanel);
  AddLabel(page->transform(), title, 40, {0.5f, 1}, {480, 80}, {0, -55});
  page->SetActive(false);
  return page;
}

}  // namespace rubble

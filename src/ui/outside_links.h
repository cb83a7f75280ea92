#pragma once
#include <string>

#include "platform/scene.h"

namespace rubble {

// The outside web pages the menu links to. The addresses are settings: the
// environment variables RUBBLE_URL_PRIVACY, RUBBLE_URL_TWITTER,
// RUBBLE_URL_DISCORD and RUBBLE_URL_YOUTUBE, or the lines "privacy=...",
// "twitter=..." etc. of the file "links" in the config directory. An empty
// address hides its button.
class OutsideLinks {
 public:
  enum Link { Privacy, Twitter, Discord, Youtube, Count };
  static std::string Address(Link link);
  static bool Open(Link link);
  static void Reload();
};

// The link buttons' behaviour.
class UIExternalLinks : public Behaviour {
 public:
  void URLPrivacyPolicy() { OutsideLinks::Open(OutsideLinks::Privacy); }
  void URLTwitter() { OutsideLinks::Open(OutsideLinks::Twitter); }
  void URLDiscord() { OutsideLinks::Open(OutsideLinks::Discord); }
  void URLYoutube() { OutsideLinks::Open(OutsideLinks::Youtube); }
};

}  // namespace rubble

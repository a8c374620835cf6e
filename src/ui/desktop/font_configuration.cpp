// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/desktop/font_configuration.h"

#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

namespace sumbreeze::ui {
namespace {

// fontconfig adds a fallback cache folder, with a warning, to a configuration
// that names none; such a configuration is left to fontconfig's own start.
bool namesCacheFolder(FcConfig* config) {
  FcStrList* folders = FcConfigGetCacheDirs(config);
  if (!folders) return false;
  const bool any = FcStrListNext(folders) != nullptr;
  FcStrListDone(folders);
  return any;
}

// The families fontconfig's rules make of a request for `families`, in
// order.
std::vector<std::string> substitutedFamilies(FcConfig* config,
                                             std::initializer_list<const char*> families) {
  std::vector<std::string> result;
  FcPattern* pattern = FcPatternCreate();
  if (!pattern) return result;
  for (const char* family : families) {
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
  }
  if (FcConfigSubstitute(config, pattern, FcMatchPattern)) {
    FcChar8* name = nullptr;
    for (int i = 0; FcPatternGetString(pattern, FC_FAMILY, i, &name) == FcResultMatch; ++i) {
      result.emplace_back(reinterpret_cast<const char*>(name));
    }
  }
  FcPatternDestroy(pattern);
  return result;
}

// The families a request for `family` gets, after the family itself.
std::vector<std::string> familiesFor(FcConfig* config, const char* family) {
  std::vector<std::string> families = substitutedFamilies(config, {family});
  if (!families.empty()) families.erase(families.begin());
  return families;
}

// Where fontconfig reads the user's own rules (the system's configuration
// includes them, from its 50-user.conf): under XDG_CONFIG_HOME (or
// ~/.config), and the older places in the home folder.
std::vector<std::filesystem::path> userRulePlaces() {
  std::vector<std::filesystem::path> places;
  const char* home = std::getenv("HOME");
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  std::filesystem::path config;
  if (xdg && *xdg) {
    config = xdg;
  } else if (home && *home) {
    config = std::filesystem::path(home) / ".config";
  }
  if (!config.empty()) {
    places.push_back(config / "fontconfig" / "conf.d");
    places.push_back(config / "fontconfig" / "fonts.conf");
  }
  if (home && *home) {
    places.push_back(std::filesystem::path(home) / ".fonts.conf.d");
    places.push_back(std::filesystem::path(home) / ".fonts.conf");
  }
  return places;
}

// The user's own rules alone, in a configuration of their own; null where
// the user has none (the usual case, which costs a few looks at the disk).
// Reading the system's whole configuration a second time to compare cost a
// fifth of the program's start.
FcConfig* userRulesAlone() {
  FcConfig* config = nullptr;
  for (const auto& place : userRulePlaces()) {
    std::error_code error;
    if (!std::filesystem::exists(place, error)) continue;
    if (!config && !(config = FcConfigCreate())) return nullptr;
    FcConfigParseAndLoad(config, reinterpret_cast<const FcChar8*>(place.c_str()), FcFalse);
  }
  return config;
}

}  // namespace

bool fontConfigurationNamesFace(const char* family) {
  FcConfig* current = FcConfigReference(nullptr);
  if (!current) return false;
  // A rule for the face itself: it gets other families than a name no
  // configuration knows, which falls back to the generic family.
  bool named = familiesFor(current, family) != familiesFor(current, "Sumbreeze: a face of no name");
  FcConfigDestroy(current);
  if (named) return true;
  // Otherwise a rule of the user's own, for the face or for the generic
  // family it falls back to, changes what it gets.
  FcConfig* user = userRulesAlone();
  if (!user) return false;
  named = substitutedFamilies(user, {family, "sans-serif"}) !=
          std::vector<std::string>{family, "sans-serif"};
  FcConfigDestroy(user);
  return named;
}

FcConfig* loadUserFontConfiguration() {
  // fontconfig switches its debugging output on in its own start only.
  if (std::getenv("FC_DEBUG")) return nullptr;
  FcConfig* config = FcConfigCreate();
  if (!config) return nullptr;
  // The same call, with the same arguments, as fontconfig's own start: the
  // default configuration file, complaining about errors in it.
  if (FcConfigParseAndLoad(config, nullptr, FcTrue) && namesCacheFolder(config) &&
      FcConfigBuildFonts(config)) {
    return config;
  }
  FcConfigDestroy(config);
  return nullptr;
}

void useUserFontConfiguration() {
  if (FcConfig* config = loadUserFontConfiguration()) {
    FcConfigSetCurrent(config);  // takes a reference of its own
    FcConfigDestroy(config);
  }
}

}  // namespace sumbreeze::ui

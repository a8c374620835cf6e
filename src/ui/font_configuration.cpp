// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/font_configuration.h"

#include <cstdlib>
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

// The families fontconfig's rules make of a request for `family`, in order,
// after the family asked for itself.
std::vector<std::string> substitutedFamilies(FcConfig* config, const char* family) {
  std::vector<std::string> families;
  FcPattern* pattern = FcPatternCreate();
  if (!pattern) return families;
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
  if (FcConfigSubstitute(config, pattern, FcMatchPattern)) {
    FcChar8* name = nullptr;
    for (int i = 1; FcPatternGetString(pattern, FC_FAMILY, i, &name) == FcResultMatch; ++i) {
      families.emplace_back(reinterpret_cast<const char*>(name));
    }
  }
  FcPatternDestroy(pattern);
  return families;
}

// The system's configuration without the user's own files: fontconfig reads
// those only where it may look in the home folder.
FcConfig* systemFontConfiguration() {
  FcConfig* config = FcConfigCreate();
  if (!config) return nullptr;
  const FcBool homeWas = FcConfigEnableHome(FcFalse);
  const bool loaded = FcConfigParseAndLoad(config, nullptr, FcFalse);
  FcConfigEnableHome(homeWas);
  if (loaded) return config;
  FcConfigDestroy(config);
  return nullptr;
}

}  // namespace

bool fontConfigurationNamesFace(const char* family) {
  FcConfig* current = FcConfigReference(nullptr);
  if (!current) return false;
  // A name no configuration knows falls back to the generic family.
  const auto asked = substitutedFamilies(current, family);
  bool named = asked != substitutedFamilies(current, "Sumbreeze: a face of no name");
  if (!named) {
    if (FcConfig* system = systemFontConfiguration()) {
      named = asked != substitutedFamilies(system, family);
      FcConfigDestroy(system);
    }
  }
  FcConfigDestroy(current);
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

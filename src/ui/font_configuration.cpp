// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/font_configuration.h"

#include <cstdlib>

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

}  // namespace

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

// SPDX-License-Identifier: GPL-3.0-or-later
// The user's font configuration, loaded once at start-up without the work
// that only configuration tools need.
#pragma once

#include <fontconfig/fontconfig.h>

namespace sumbreeze::ui {

// The user's font configuration, loaded as fontconfig's own start loads it:
// the configuration file that fontconfig itself would load, with everything
// it includes, and the fonts from their caches. fontconfig's own start also
// scans every rule file of its template folder that is not switched on, only
// so that configuration tools can list them; those rules are never applied,
// and that scan is a tenth of the program's start. Returns null when the
// configuration cannot be loaded as it stands (no configuration file, an
// error in it, no cache folder named), and when fontconfig's debugging output
// is asked for (FC_DEBUG): fontconfig's own start then takes its fallbacks,
// with its messages. The caller owns the returned reference.
FcConfig* loadUserFontConfiguration();

// Makes that configuration fontconfig's current one, so that Qt uses it when
// it first asks for fonts; when there is none, does nothing and fontconfig
// starts as usual. Call it before the application object is made.
void useUserFontConfiguration();

// Whether fontconfig's current configuration chooses a face for `family` of
// its own: a rule names one for it, or the user's own rules (for it, or for
// the generic family it falls back to) change what it gets. Otherwise it
// gets what any unknown name gets.
bool fontConfigurationNamesFace(const char* family);

}  // namespace sumbreeze::ui

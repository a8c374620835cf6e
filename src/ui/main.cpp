// SPDX-License-Identifier: GPL-3.0-or-later
// Sumbreeze: arithmetic practice, one problem at a time.
#include "ui/run.h"

int main(int argc, char* argv[]) { return sumbreeze::ui::run(argc, argv); }

// SPDX-License-Identifier: GPL-3.0-or-later
// Sumbreeze: arithmetic practice, one problem at a time. It takes no
// arguments.
#include "ui/desktop/run.h"

int main(int, char* argv[]) { return sumbreeze::ui::run(argv[0]); }

// SPDX-License-Identifier: GPL-3.0-or-later
// A sample of the check's fixture: what passes and what does not.
// «Комментарий» in a comment passes.
#include "core/language.h"
const auto marked = FK_TR("core", "Отмечено");
const auto window = QCoreApplication::translate("Window", "Окно "
                                                          "в две строки");
const auto data = "Данные";
const auto bypass = "Не отмечено";

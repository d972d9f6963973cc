#pragma once
// The attribute dialogs by name, as the dispatcher chooses them and the
// dialog factory makes them.
enum class DialogoAtr { Ninguno, Lin, TextSimb, Imag, Acot, Urb, Dis, Rus, UrbMUC, RusMUC, LibreMUC, NoIncluido };

// Texts of the screen pen in a system font (font number other than 0).
#include "core/clGraf.h"

void clGraf::TextoFuenteWindows(const std::string& texto, double X, double Y) {
    // Only the stroke font is drawn by this pen for now: a system-font text
    // leaves the canvas as it is.
    (void)texto, (void)X, (void)Y;
}

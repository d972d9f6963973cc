#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>
#include <map>

#include "mainwin/BarrasHerramientas.h"
#include "mainwin/ventanas/IconosBarra.h"

namespace {

QImage Dibujo(const std::string& clave) {
    return IconoBoton(clave).pixmap(22, 22).toImage().convertToFormat(QImage::Format_ARGB32);
}

int PixelesPintados(const QImage& im) {
    int n = 0;
    for (int y = 0; y < im.height(); ++y)
        for (int x = 0; x < im.width(); ++x) n += qAlpha(im.pixel(x, y)) > 0;
    return n;
}

}  // namespace

// Every button of every row has a picture of its own: none blank, and no two
// keys share one, so a technician tells the buttons apart without tooltips.
TEST(IconosBarra, CadaBotonTieneSuDibujo) {
    std::map<std::string, QImage> vistos;
    for (const auto& barra : BarrasPrincipales())
        for (const auto& b : barra.Botones) {
            if (b.Clave.empty() || vistos.count(b.Clave)) continue;
            const QImage im = Dibujo(b.Clave);
            ASSERT_FALSE(im.isNull()) << b.Clave;
            EXPECT_GT(PixelesPintados(im), 20) << b.Clave;
            for (const auto& [otra, suya] : vistos) EXPECT_NE(im, suya) << b.Clave << " = " << otra;
            vistos.emplace(b.Clave, im);
        }
    EXPECT_GT(vistos.size(), 100u);
}

TEST(IconosBarra, ClaveDesconocidaSinDibujo) { EXPECT_TRUE(IconoBoton("NoExiste").isNull()); }

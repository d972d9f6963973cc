// The sample picture of the code windows.
#include "codes/ventanas/MuestraVentana.h"

#include <QIcon>
#include <QLabel>
#include <QPixmap>

#include "codes/MuestraCodigo.h"
#include "codes/ventanas/AyudasVentana.h"
#include "core/plumas/clGraf.h"
#include "core/vocabulario/defGraf.h"
#include "platform/qt/ImagenQt.h"
#include "platform/qt/LienzoQt.h"

MuestraVentana::MuestraVentana() = default;
MuestraVentana::~MuestraVentana() = default;

// The world window is 6 units high and 6·r wide, r being the canvas's width over its height; a 300
// by 50 canvas thus maps to 36 by 6 units, keeping the sample's proportions. If building the
// canvas or pen fails, pluma_ stays empty and Dibuja and Limpia do nothing.
void MuestraVentana::Inicia(QLabel* picDibujo, std::int32_t colorFondo, const std::string& copyRight) {
    pic_ = picDibujo;
    ayudas::Ignora([&] {
        lienzo_ = std::make_unique<LienzoQt>(pic_->contentsRect().width(), pic_->contentsRect().height(), colorFondo);
        pluma_ = std::make_unique<clGraf>(copyRight);
        const double r = static_cast<double>(lienzo_->Ancho()) / lienzo_->Alto();
        pluma_->ReInicio(lienzo_.get(), {0, 6 * r, 6 * r, 0}, {6, 6, 0, 0});
    });
    fuenteMuestra_ = 0;
    // The font numbers are tried in this order; a lookup that throws counts as not found, and with
    // none found the sample font stays 0.
    for (std::int16_t n : {8, 92, 127, 30}) {
        std::string nombre;
        std::int16_t numero = n;
        bool hay = false;
        ayudas::Ignora([&] { hay = defGraf::BuscaFuente(nombre, numero); });
        if (hay) {
            fuenteMuestra_ = n;
            break;
        }
    }
}

void MuestraVentana::Muestra() {
    if (pic_ && lienzo_) pic_->setPixmap(QPixmap::fromImage(lienzo_->Imagen()));
}

void MuestraVentana::FijaIcono(const QIcon& icono) {
    icono_.reset();
    if (!icono.isNull()) icono_ = std::make_shared<ImagenQt>(icono.pixmap(32, 32).toImage());
}

void MuestraVentana::Dibuja(RegCodigo& r) {
    if (!pluma_) return;
    muestra::DibujaMuestra(*pluma_, r, fuenteMuestra_, icono_);
    Muestra();
}

void MuestraVentana::Limpia() {
    if (!pluma_) return;
    pluma_->Limpiar();
    Muestra();
}

// The pen was bound to the canvas's address, so it is released first.
void MuestraVentana::Termina() {
    pluma_.reset();
    lienzo_.reset();
}

// The colour is 0x00BBGGRR; for example, 0x0000FF gives red 255, green 0 and blue 0.
void PintaColor(QLabel* l, std::int32_t color) {
    QPalette p = l->palette();
    p.setColor(QPalette::Window, QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF));
    l->setPalette(p);
    l->setProperty("color", color);
}

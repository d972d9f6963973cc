/*
 * Refuses a close with a beep while the busy test says the window works; the first close accepted
 * unloads the window once: the report file is removed, then the window's own step runs, then its
 * Final event.
 */
#include "comunes/ventanas/CierreVentana.h"

#include <QCloseEvent>

#include "platform/Archivos.h"
#include "platform/Avisos.h"

CierreVentana::CierreVentana(std::function<bool()> ocupada, std::function<std::string()> informe,
                             std::function<void()>* final, std::function<void()> propio)
    : ocupada_(std::move(ocupada)), informe_(std::move(informe)), final_(final), propio_(std::move(propio)) {}

bool CierreVentana::Permite() const {
    if (ocupada_ && ocupada_()) {
        avisos().Pitido();
        return false;
    }
    return true;
}

void CierreVentana::Cierre(QCloseEvent* e) {
    if (!Permite()) {
        e->ignore();
        return;
    }
    e->accept();
    Descarga();
}

void CierreVentana::BorraInforme() const {
    if (!informe_) return;
    const std::string ruta = informe_();
    if (!ruta.empty() && archivos().Estado(ruta).EsArchivo()) archivos().BorraArchivo(ruta);
}

void CierreVentana::Descarga() {
    if (descargada_) return;
    // Set before any step runs, so a step that closes the window again returns at once.
    descargada_ = true;
    BorraInforme();
    if (propio_) propio_();
    if (final_ && *final_) {
        auto final = *final_;
        final();
    }
}

/*
 * Implements the exchange windows' helpers: builders for the report boxes and progress bar, the
 * switch from running text to report, report display and printing, the list choice, and
 * EntidadesLineales. EntidadesLineales owns one linear-entity window, made through the registry,
 * in v_. It releases the window either at once through Suelta or, deferred, after the window's
 * Final event. CajasEnTodaLaVentana prepares the boxes as a run starts, and MuestraFinal swaps
 * them as it ends.
 */
#include "comunes/ventanas/VentanasIntercambio.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>

#include "comunes/ventanas/VentanaHerramienta.h"
#include "core/base/ClavesVentanas.h"
#include "core/documento/clDat.h"

#include "core/base/Informes.h"
#include "platform/Avisos.h"
#include "platform/Impresora.h"
#include "platform/Sistema.h"
#include "platform/qt/InformeQt.h"

namespace Intercambio {

void Cede(int veces) {
    for (int i = 0; i < veces; ++i) sistema().ProcesaEventos();
}

void MuestraInforme(QTextEdit* caja, const std::string& archivo) {
    std::string texto;
    // When the file cannot be read, the box keeps whatever it held.
    if (TextoArchivoInforme(archivo, texto)) caja->setPlainText(QString::fromStdString(texto));
}

void ImprimeInforme(QTextEdit* caja, Impresora* impresora, const std::string& titulo) {
    // The question comes first, so a cancel returns before the printer is even checked.
    if (avisos().Mensaje("Prepare la impresora.", vbOKCancel, titulo) == vbCancel) return;
    if (!impresora) {
        avisos().Mensaje("No hay ninguna impresora disponible.", vbExclamation, titulo);
        return;
    }
    InformeQt informe(caja);
    // The global ImprimeInforme is named explicitly, since this namespace's function of the same
    // name would hide it.
    if (!::ImprimeInforme(informe, *impresora))
        avisos().Mensaje("No se pudo imprimir el informe en " + impresora->Nombre() + ".", vbExclamation, titulo);
}

void EligeDeLista(const QCheckBox* casillaTodas, const QListWidget* lista, const std::string& todas,
                  std::string& eleccion, const std::function<std::string(const QListWidgetItem&)>& valor) {
    if (casillaTodas->isChecked()) {
        eleccion = todas;
        return;
    }
    // Unticking drops a former all-choice, but a former single choice stays. Example: eleccion
    // equal to todas with no current item gives an empty choice, while eleccion "A" in the same
    // case stays "A".
    if (eleccion == todas) eleccion.clear();
    if (const QListWidgetItem* l = lista->currentItem()) eleccion = valor(*l);
}

namespace {

QFont Negrita() {
    QFont negrita("Liberation Sans");
    negrita.setPointSize(9);
    negrita.setBold(true);
    return negrita;
}

}  // namespace

QTextEdit* CreaCajaInforme(QWidget* ventana) {
    auto* informe = new QTextEdit(ventana);
    informe->setReadOnly(true);
    informe->setLineWrapMode(QTextEdit::NoWrap);
    informe->setFont(Negrita());
    return informe;
}

void CreaCajasInforme(QWidget* ventana, const QRect& lugar, QPlainTextEdit*& texto, QTextEdit*& informe) {
    texto = new QPlainTextEdit(ventana);
    texto->setGeometry(lugar);
    texto->setReadOnly(true);
    texto->setFont(Negrita());
    informe = CreaCajaInforme(ventana);
    informe->hide();
}

void CreaCajasFijas(QWidget* ventana, QPlainTextEdit*& texto, QTextEdit*& informe) {
    QFont fija("Liberation Mono");
    fija.setPointSize(9);
    texto = new QPlainTextEdit(ventana);
    texto->setReadOnly(true);
    texto->setLineWrapMode(QPlainTextEdit::NoWrap);
    texto->setFont(fija);
    informe = new QTextEdit(ventana);
    informe->setReadOnly(true);
    informe->setLineWrapMode(QTextEdit::NoWrap);
    informe->setFont(fija);
    informe->hide();
}

void CreaBarra(QProgressBar* barra, const QRect& lugar) {
    barra->setGeometry(lugar);
    barra->setRange(0, 1000);
    barra->setTextVisible(false);
    barra->hide();
}

void MuestraTexto(QPlainTextEdit* caja, const std::string& texto) {
    caja->setPlainText(QString::fromStdString(texto));
    caja->moveCursor(QTextCursor::End);
}

QLabel* CreaEtiquetaFamilia(QWidget* ventana, const QRect& lugar) {
    auto* etiqueta = new QLabel(ventana);
    etiqueta->setGeometry(lugar);
    QFont pequeña("Liberation Sans");
    pequeña.setPointSizeF(6.75);
    etiqueta->setFont(pequeña);
    return etiqueta;
}

void CajasEnTodaLaVentana(QWidget* ventana, int pie, QPlainTextEdit* texto, QTextEdit* informe) {
    // 200 twips from the window's edges, ending where the foot begins.
    const QRect lugar(200 / 15, 200 / 15, ventana->width() - 400 / 15, pie - 200 / 15);
    texto->clear();
    texto->setGeometry(lugar);
    informe->setGeometry(lugar);
    informe->hide();
    informe->clear();
}

void MuestraFinal(QPushButton* ok, QPushButton* imprimir, QPlainTextEdit* texto, QTextEdit* informe,
                  const std::string& archivo) {
    ok->setText("&Cerrar");
    ok->setEnabled(true);
    MuestraInforme(informe, archivo);
    texto->hide();
    informe->show();
    imprimir->setText("Im&primir");
    imprimir->setEnabled(true);
}

EntidadesLineales::~EntidadesLineales() { Suelta(); }

bool EntidadesLineales::Abre(QWidget* dueño, const std::string& copyRight, clDat* dat,
                             const std::function<void(VentanaHerramienta&)>& propiedades,
                             std::function<void()> alFinal) {
    // The new window is made before the old one is released, so a failed creation leaves any open
    // window in place.
    std::unique_ptr<VentanaHerramienta> v = Ventanas::Crea(Ventanas::frmElin, dueño);
    if (!v) {
        avisos().Pitido();
        return false;
    }
    Suelta();
    v_ = std::move(v);
    v_->valCopyRight(copyRight);
    v_->valSoloConsulta(false);
    // An uninitialised document is not handed over, and the window then has none.
    if (dat && dat->Inicializado()) v_->valDat(dat);
    // propiedades runs after the common properties, so it can override them.
    propiedades(*v_);
    v_->valIcon(dueño->windowIcon());
    v_->AlFinal = [this, dueño, alFinal = std::move(alFinal)] {
        if (alFinal) alFinal();
        // The release is deferred through the event loop: resetting v_ inside its own AlFinal
        // would destroy the closure that is still running. With dueño as context, the release is
        // dropped if the owner goes first.
        QTimer::singleShot(0, dueño, [this] { Suelta(); });
    };
    v_->MuestraNoModal();
    return true;
}

void EntidadesLineales::Entrega(QWidget* dueño, QPushButton* cerrar, const std::string& copyRight, clDat* dat,
                                const std::function<void(VentanaHerramienta&)>& propiedades) {
    if (!Abre(dueño, copyRight, dat, propiedades, [cerrar] { cerrar->setEnabled(true); })) return;
    // The button is disabled only once the window has opened; the alFinal given to Abre enables it
    // again.
    cerrar->setEnabled(false);
    // Two passes of the event loop let the new window show before the caller goes on.
    Cede(2);
}

void EntidadesLineales::Suelta() {
    if (!v_) return;
    // AlFinal is cleared first, so the window's destruction cannot reach the owner's callback or
    // schedule another release through it.
    v_->AlFinal = nullptr;
    v_.reset();
}

}  // namespace Intercambio

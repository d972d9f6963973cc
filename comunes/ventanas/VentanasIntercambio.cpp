#include "comunes/ventanas/VentanasIntercambio.h"

#include <QCheckBox>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>

#include "comunes/ventanas/VentanaHerramienta.h"
#include "core/base/ClavesVentanas.h"
#include "core/documento/clDat.h"

#include "core/base/Informes.h"
#include "core/base/PaginaCodigos.h"
#include "platform/Archivos.h"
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
    if (!archivo.empty() && LeeArchivoTexto(archivo, texto))
        caja->setPlainText(QString::fromStdString(AnsiAUtf8(texto)));
}

void ImprimeInforme(QTextEdit* caja, Impresora* impresora, const std::string& titulo) {
    if (avisos().Mensaje("Prepare la impresora.", vbOKCancel, titulo) == vbCancel) return;
    if (!impresora) {
        avisos().Mensaje("No hay ninguna impresora disponible.", vbExclamation, titulo);
        return;
    }
    InformeQt informe(caja);
    if (!::ImprimeInforme(informe, *impresora))
        avisos().Mensaje("No se pudo imprimir el informe en " + impresora->Nombre() + ".", vbExclamation, titulo);
}

void EligeDeLista(const QCheckBox* casillaTodas, const QListWidget* lista, const std::string& todas,
                  std::string& eleccion, const std::function<std::string(const QListWidgetItem&)>& valor) {
    if (casillaTodas->isChecked()) {
        eleccion = todas;
        return;
    }
    if (eleccion == todas) eleccion.clear();
    if (const QListWidgetItem* l = lista->currentItem()) eleccion = valor(*l);
}

void CreaCajasInforme(QWidget* ventana, const QRect& lugar, QPlainTextEdit*& texto, QTextEdit*& informe) {
    QFont negrita("Liberation Sans");
    negrita.setPointSize(9);
    negrita.setBold(true);
    texto = new QPlainTextEdit(ventana);
    texto->setGeometry(lugar);
    texto->setReadOnly(true);
    texto->setFont(negrita);
    informe = new QTextEdit(ventana);
    informe->setReadOnly(true);
    informe->setLineWrapMode(QTextEdit::NoWrap);
    informe->setFont(negrita);
    informe->hide();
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
    std::unique_ptr<VentanaHerramienta> v = Ventanas::Crea(Ventanas::frmElin, dueño);
    if (!v) {
        avisos().Pitido();
        return false;
    }
    Suelta();
    v_ = std::move(v);
    v_->valCopyRight(copyRight);
    v_->valSoloConsulta(false);
    if (dat && dat->Inicializado()) v_->valDat(dat);
    propiedades(*v_);
    v_->valIcon(dueño->windowIcon());
    v_->AlFinal = [this, dueño, alFinal = std::move(alFinal)] {
        if (alFinal) alFinal();
        QTimer::singleShot(0, dueño, [this] { Suelta(); });
    };
    v_->MuestraNoModal();
    return true;
}

void EntidadesLineales::Suelta() {
    if (!v_) return;
    v_->AlFinal = nullptr;
    v_.reset();
}

}  // namespace Intercambio

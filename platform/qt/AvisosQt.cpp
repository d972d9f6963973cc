#include "platform/qt/AvisosQt.h"

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QFileDialog>
#include <QGridLayout>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

#include <vector>

namespace {
// Each button with its answer and its Spanish caption: Qt's own captions
// are English unless a translation happens to be installed.
struct BotonVb {
    QMessageBox::StandardButton qt;
    int vb;
    const char* texto;
};

constexpr BotonVb Aceptar{QMessageBox::Ok, vbOK, "Aceptar"};
constexpr BotonVb Cancelar{QMessageBox::Cancel, vbCancel, "Cancelar"};
constexpr BotonVb Si{QMessageBox::Yes, vbYes, "&Sí"};
constexpr BotonVb No{QMessageBox::No, vbNo, "&No"};
constexpr BotonVb Reintentar{QMessageBox::Retry, vbRetry, "&Reintentar"};

std::vector<BotonVb> BotonesDe(int conjunto) {
    switch (conjunto) {
        case vbOKCancel: return {Aceptar, Cancelar};
        case vbAbortRetryIgnore:
            return {{QMessageBox::Abort, vbAbort, "&Anular"}, Reintentar, {QMessageBox::Ignore, vbIgnore, "&Omitir"}};
        case vbYesNoCancel: return {Si, No, Cancelar};
        case vbYesNo: return {Si, No};
        case vbRetryCancel: return {Reintentar, Cancelar};
        default: return {Aceptar};
    }
}
}  // namespace

int AvisosQt::Mensaje(const std::string& texto, int botones, const std::string& titulo) {
    QMessageBox caja(padre_);
    caja.setWindowTitle(QString::fromStdString(titulo));
    caja.setText(QString::fromStdString(texto));
    switch (botones & 0x70) {
        case vbCritical: caja.setIcon(QMessageBox::Critical); break;
        case vbQuestion: caja.setIcon(QMessageBox::Question); break;
        case vbExclamation: caja.setIcon(QMessageBox::Warning); break;
        case vbInformation: caja.setIcon(QMessageBox::Information); break;
        default: break;
    }
    const auto lista = BotonesDe(botones & 0x7);
    QMessageBox::StandardButtons b;
    for (const auto& x : lista) b |= x.qt;
    caja.setStandardButtons(b);
    for (const auto& x : lista) caja.button(x.qt)->setText(QString::fromUtf8(x.texto));
    const std::size_t def = static_cast<std::size_t>((botones >> 8) & 0x3);
    if (def < lista.size()) caja.setDefaultButton(lista[def].qt);
    const auto r = static_cast<QMessageBox::StandardButton>(caja.exec());
    for (const auto& x : lista)
        if (x.qt == r) return x.vb;
    // Closing the box counts as its cancel button, or as the only button.
    for (const auto& x : lista)
        if (x.vb == vbCancel) return vbCancel;
    return lista.back().vb;
}

bool AvisosQt::Entrada(const std::string& texto, const std::string& titulo, const std::string& defecto,
                       std::string& respuesta) {
    QInputDialog caja(padre_);
    caja.setWindowTitle(QString::fromStdString(titulo));
    caja.setLabelText(QString::fromStdString(texto));
    caja.setTextValue(QString::fromStdString(defecto));
    caja.setOkButtonText(QString::fromUtf8(Aceptar.texto));
    caja.setCancelButtonText(QString::fromUtf8(Cancelar.texto));
    const bool ok = caja.exec() == QDialog::Accepted;
    respuesta = ok ? caja.textValue().toStdString() : std::string();
    return ok;
}

void AvisosQt::Pitido() { QApplication::beep(); }

std::string AvisosQt::FiltroQt(const std::string& filtro) {
    QStringList partes = QString::fromStdString(filtro).split('|');
    QStringList r;
    for (qsizetype i = 0; i + 1 < partes.size(); i += 2)
        r << partes[i] + " (" + QString(partes[i + 1]).replace(';', ' ') + ")";
    return r.join(";;").toStdString();
}

namespace {
// The labels of Qt's own file dialog, in Spanish.
void EtiquetasArchivo(QFileDialog& dlg, bool guardar) {
    dlg.setLabelText(QFileDialog::LookIn, QString::fromUtf8("Buscar en:"));
    dlg.setLabelText(QFileDialog::FileName, QString::fromUtf8("&Nombre:"));
    dlg.setLabelText(QFileDialog::FileType, QString::fromUtf8("Tipo:"));
    dlg.setLabelText(QFileDialog::Accept, QString::fromUtf8(guardar ? "&Guardar" : "&Abrir"));
    dlg.setLabelText(QFileDialog::Reject, QString::fromUtf8(Cancelar.texto));
}
}  // namespace

std::string AvisosQt::AbrirArchivo(DialogoArchivo& d) {
    QFileDialog dlg(padre_, QString::fromStdString(d.titulo), QString::fromStdString(d.carpetaInicial),
                    QString::fromStdString(FiltroQt(d.filtro)));
    dlg.setOption(QFileDialog::DontUseNativeDialog, true);
    dlg.setFileMode(QFileDialog::ExistingFile);
    EtiquetasArchivo(dlg, false);
    dlg.setDefaultSuffix(QString::fromStdString(d.extensionDefecto));
    QCheckBox* soloLectura = nullptr;
    if (d.mostrarSoloLectura) {
        soloLectura = new QCheckBox(QObject::tr("Abrir como de sólo lectura"), &dlg);
        soloLectura->setChecked(d.soloLectura);
        if (auto* rejilla = qobject_cast<QGridLayout*>(dlg.layout()))
            rejilla->addWidget(soloLectura, rejilla->rowCount(), 0, 1, -1);
    }
    if (!d.nombreInicial.empty()) dlg.selectFile(QString::fromStdString(d.nombreInicial));
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return {};
    if (soloLectura) d.soloLectura = soloLectura->isChecked();
    return dlg.selectedFiles().first().toStdString();
}

std::string AvisosQt::GuardarArchivo(DialogoArchivo& d) {
    QFileDialog dlg(padre_, QString::fromStdString(d.titulo), QString::fromStdString(d.carpetaInicial),
                    QString::fromStdString(FiltroQt(d.filtro)));
    dlg.setOption(QFileDialog::DontUseNativeDialog, true);
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    dlg.setOption(QFileDialog::DontConfirmOverwrite, !d.confirmaReemplazo);
    EtiquetasArchivo(dlg, true);
    dlg.setDefaultSuffix(QString::fromStdString(d.extensionDefecto));
    if (!d.nombreInicial.empty()) dlg.selectFile(QString::fromStdString(d.nombreInicial));
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return {};
    return dlg.selectedFiles().first().toStdString();
}

bool AvisosQt::EligeColor(std::int32_t inicial, std::int32_t& elegido) {
    const QColor ini(inicial & 0xFF, (inicial >> 8) & 0xFF, (inicial >> 16) & 0xFF);
    const QColor c = QColorDialog::getColor(ini, padre_);
    if (!c.isValid()) return false;
    elegido = c.red() | (c.green() << 8) | (c.blue() << 16);
    return true;
}

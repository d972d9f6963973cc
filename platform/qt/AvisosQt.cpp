#include "platform/qt/AvisosQt.h"

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QFileDialog>
#include <QGridLayout>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>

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
    QMessageBox caja(Padre());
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
    QInputDialog caja(Padre());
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
    static const QRegularExpression separador("[; ]");
    // Patterns written after a description: "Listas (*.eln)".
    static const QRegularExpression sufijo(R"(\s*\(([^()]*)\)$)");
    QStringList partes = QString::fromStdString(filtro).split('|');
    QStringList r;
    for (qsizetype i = 0; i + 1 < partes.size(); i += 2) {
        QString descripcion = partes[i].trimmed();
        const QStringList patrones = partes[i + 1].split(separador, Qt::SkipEmptyParts);
        // A description that already ends in its own patterns loses them: Qt
        // shows the patterns it filters by after the description.
        const auto m = sufijo.match(descripcion);
        if (m.hasMatch() && m.captured(1).split(separador, Qt::SkipEmptyParts) == patrones)
            descripcion.truncate(m.capturedStart());
        r << descripcion + " (" + patrones.join(' ') + ")";
    }
    return r.join(";;").toStdString();
}

QWidget* AvisosQt::Padre() const {
    // A prompt belongs to the window the user is in (a modal dialog over the
    // main window, a tool window), so that it never opens behind it. Right
    // after another prompt closed no window is active yet (the window manager
    // activates one a moment later): the window that prompt belonged to is
    // still the user's while it is shown, and a prompt given to the main
    // window would bring the main window over it.
    QWidget* w = QApplication::activeModalWidget();
    if (!w) w = QApplication::activeWindow();
    if (!w && ultimo_ && ultimo_->isVisible()) w = ultimo_;
    if (!w) w = padre_;
    ultimo_ = w;
    return w;
}

// Qt names the kind of an entry in the file dialog's type column in English
// ("Folder") or by the system's file-type database, whatever the program's
// language.
QString TipoArchivoQt::type(const QFileInfo& info) const {
    if (info.isRoot()) return QStringLiteral("Unidad");
    if (info.isDir()) return QStringLiteral("Carpeta");
    const QString extension = info.suffix();
    return extension.isEmpty() ? QStringLiteral("Archivo") : QStringLiteral("Archivo ") + extension.toUpper();
}

namespace {
// Qt's own file dialog (never the desktop's, whose modes and texts differ),
// labelled in Spanish.
class DialogoArchivoQt : public QFileDialog {
public:
    DialogoArchivoQt(QWidget* padre, const DialogoArchivo& d, bool guardar)
        : QFileDialog(padre, QString::fromStdString(d.titulo), QString::fromStdString(d.carpetaInicial),
                      QString::fromStdString(AvisosQt::FiltroQt(d.filtro))) {
        setOption(QFileDialog::DontUseNativeDialog, true);
        // The dialog's model may ask from its own thread while it closes:
        // one provider for the program's life.
        static TipoArchivoQt tipos;
        setIconProvider(&tipos);
        const bool carpeta = !guardar && d.modo == ModoArchivo::Carpeta;
        if (guardar) {
            setAcceptMode(QFileDialog::AcceptSave);
            setFileMode(QFileDialog::AnyFile);
            setOption(QFileDialog::DontConfirmOverwrite, !d.confirmaReemplazo);
        } else {
            setAcceptMode(QFileDialog::AcceptOpen);
            setFileMode(carpeta ? QFileDialog::Directory
                                : d.modo == ModoArchivo::Nombre ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
            setOption(QFileDialog::ShowDirsOnly, carpeta);
        }
        setLabelText(QFileDialog::LookIn, QString::fromUtf8("Buscar en:"));
        setLabelText(QFileDialog::FileName, QString::fromUtf8(carpeta ? "&Carpeta:" : "&Nombre:"));
        setLabelText(QFileDialog::FileType, QString::fromUtf8("Tipo:"));
        setLabelText(QFileDialog::Accept,
                     QString::fromUtf8(guardar ? "&Guardar" : carpeta ? "&Aceptar" : "&Abrir"));
        setLabelText(QFileDialog::Reject, QString::fromUtf8(Cancelar.texto));
        if (!carpeta) setDefaultSuffix(QString::fromStdString(d.extensionDefecto));
        if (!d.nombreInicial.empty()) selectFile(QString::fromStdString(d.nombreInicial));
    }

    std::string Elegido() {
        if (exec() != QDialog::Accepted || selectedFiles().isEmpty()) return {};
        return selectedFiles().first().toStdString();
    }
};
}  // namespace

std::string AvisosQt::AbrirArchivo(DialogoArchivo& d) {
    DialogoArchivoQt dlg(Padre(), d, false);
    QCheckBox* soloLectura = nullptr;
    if (d.mostrarSoloLectura && d.modo != ModoArchivo::Carpeta) {
        soloLectura = new QCheckBox(QString::fromUtf8("Abrir como de sólo lectura"), &dlg);
        soloLectura->setChecked(d.soloLectura);
        if (auto* rejilla = qobject_cast<QGridLayout*>(dlg.layout()))
            rejilla->addWidget(soloLectura, rejilla->rowCount(), 0, 1, -1);
    }
    const std::string r = dlg.Elegido();
    if (!r.empty() && soloLectura) d.soloLectura = soloLectura->isChecked();
    return r;
}

std::string AvisosQt::GuardarArchivo(DialogoArchivo& d) {
    DialogoArchivoQt dlg(Padre(), d, true);
    return dlg.Elegido();
}

bool AvisosQt::EligeColor(std::int32_t inicial, std::int32_t& elegido) {
    const QColor ini(inicial & 0xFF, (inicial >> 8) & 0xFF, (inicial >> 16) & 0xFF);
    const QColor c = QColorDialog::getColor(ini, Padre());
    if (!c.isValid()) return false;
    elegido = c.red() | (c.green() << 8) | (c.blue() << 16);
    return true;
}

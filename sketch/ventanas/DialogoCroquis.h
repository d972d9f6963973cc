#pragma once
// What the sketch dialogs share: Enter moves on as Tab does (but in a
// multi-line box), the hourglass, the system's errors shown under the
// window's caption with the procedure's name, and the settings' application
// name taken from the family caption.
#include <QApplication>
#include <QDialog>
#include <string>

#include <vector>

class ErrorSistema;
class QComboBox;
class QLineEdit;
class QPushButton;

// A row of a list sorted by text: its text and the index it stands for.
struct FilaLista {
    std::string Texto;
    int Indice = 0;
};

class DialogoCroquis : public QDialog {
public:
    explicit DialogoCroquis(QWidget* padre = nullptr);

protected:
    // Installs the key handling on every child; called once the controls exist.
    void InstalaTeclas();
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    // "Error GRAF-n: text (procedimiento)" as an error box under the caption.
    void MuestraError(const ErrorSistema& e, const char* procedimiento);
    // A box of the given kind under the window's caption; the answer.
    int Aviso(const std::string& texto, int botones);
    std::string Titulo() const;
    // Fills the list with the rows sorted by text (letter case aside; equal
    // texts in the given order), each row's data its index; no row chosen and
    // no change signalled.
    static void LlenaListaOrdenada(QComboBox* lista, std::vector<FilaLista> filas);
    // The search over a list's rows from the one after `posicion`: the next
    // row holding the box's text (letter case aside) chosen and the button
    // turned to "&Siguiente"; none: "No se encontró <ninguno> con el texto
    // ..." (the box's text then selected) or, after a match, "No hay
    // <mas> con el texto ...", and the search starts again from the top.
    void BuscaEnLista(QComboBox* lista, QLineEdit* texto, QPushButton* boton, int& posicion, const char* ninguno,
                      const char* mas, const char* procedimiento);
    // Shows the dialog modally over its owner, taking the owner's icon.
    void MuestraModal(QWidget* dueño);

    // The hourglass while an object lives.
    struct Reloj {
        Reloj() { QApplication::setOverrideCursor(Qt::WaitCursor); }
        ~Reloj() { QApplication::restoreOverrideCursor(); }
        Reloj(const Reloj&) = delete;
        Reloj& operator=(const Reloj&) = delete;
    };
};

// The settings' application of a family caption: its first 8 characters.
std::string AplicacionCroquis(const std::string& copyRight);
// Qt and UTF-8 texts.
inline QString Q(const std::string& t) { return QString::fromStdString(t); }
inline std::string S(const QString& t) { return t.toStdString(); }

#pragma once
// The help document viewer: shows an RTF document of the program, finds
// text in it (whole words, matching case) and prints it or its selection.
#include <QDialog>
#include <cstdint>
#include <string>

#include "mainwin/DialogosPrincipales.h"
#include "platform/Impresora.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTextEdit;

class frmVerContenido : public QDialog, public VisorDocumento {
public:
    explicit frmVerContenido(Impresora* impresora = nullptr, QWidget* padre = nullptr);
    void valCopyRight(const std::string& texto) override;
    // Loads the document when the file exists and can be read; false (and
    // nothing shown) otherwise.
    bool valNombreArchivo(const std::string& ruta) override;
    void Muestra() override { exec(); }
    // Finds the search text after the last match, or from the top in a new
    // pass; says so when there is no (more) match, and the next search is a
    // new pass.
    void BuscarSiguiente();
    void Imprimir();

    QGroupBox* Frame1;
    QTextEdit* RTextBox;
    QGroupBox* frmBuscar;
    QLabel* Label1;
    QLineEdit* txtBusqueda;
    QCheckBox* chkCompletas;
    QCheckBox* chkMayusculas;
    QPushButton* cmdBuscarSiguiente;
    QPushButton* cmdImprimir;
    QPushButton* cmdSalir;
    QLabel* lblCopyRight;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    bool HayTexto() const;

    Impresora* impresora_;
    // Where the last match began; -1: the next search is a new pass.
    std::int64_t posicion_ = -1;
};

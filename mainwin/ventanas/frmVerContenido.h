#pragma once
// The help document viewer: shows an RTF document of the program, finds text
// in it and prints it.
#include <QDialog>
#include <string>

#include "platform/Impresora.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTextEdit;

class frmVerContenido : public QDialog {
public:
    explicit frmVerContenido(Impresora* impresora = nullptr, QWidget* padre = nullptr);
    void valCopyRight(const std::string& texto);
    // Loads the document when the file exists and can be read; false (and
    // nothing shown) otherwise.
    bool valNombreArchivo(const std::string& ruta);
    // Finds the search box's text after the caret (from the start when it
    // is not found below); beeps when it is nowhere.
    void BuscarSiguiente();
    void Imprimir();

    QTextEdit* txtContenido;
    QLineEdit* txtBuscar;
    QPushButton* cmdBuscar;
    QPushButton* cmdImprimir;
    QPushButton* cmdSalir;
    QLabel* lblCopyRight;

private:
    Impresora* impresora_;
};

#pragma once
// The shared text window: reports, element information and help texts as
// plain lines, which it shows, prints and hands to the report writers. It
// takes no decisions about its content; it tells its owner what the user did.
#include <QWidget>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/Impresora.h"
#include "platform/Informe.h"

class QLabel;
class QPushButton;
class QTextEdit;

// What the text window reports to the main window.
class OyenteTexto {
public:
    virtual ~OyenteTexto() = default;
    // Hidden with "&Ocultar", or closing.
    virtual void Texto_Oculto() {}
    // Closing (after Texto_Oculto).
    virtual void Texto_Final() {}
    virtual void Texto_Imagen() {}
    virtual void Texto_PopMenuRight() {}
    // Esc pressed in the window.
    virtual void Texto_Anular() {}
};

class frmVondText : public QWidget {
public:
    explicit frmVondText(OyenteTexto* oyente = nullptr, QWidget* padre = nullptr);
    ~frmVondText() override;

    void valCopyRight(const std::string& texto);
    void valImagenEnabled(bool activo);
    bool valImagenEnabled() const;
    // Replaces the whole text; the caret goes after its last character.
    void Texto(const std::string& texto);
    std::string Texto() const;
    // Font of the whole text; an empty name means Arial 9 bold, written back.
    void CambiaFont(std::string& Name, std::int16_t& Size, bool& Bold);
    // Prints the text (or its selected part) in portrait, putting the
    // printer's orientation back. False when the job could not be sent.
    bool Imprimir(Impresora& impresora);
    void InicioTexto();
    // The report box, for appending lines and for the report writers.
    Informe& InformeTexto() { return *informe_; }
    const Informe& InformeTexto() const { return *informe_; }

    QTextEdit* txtDis;
    QPushButton* cmdOk;
    QPushButton* cmdImagen;
    QLabel* lblCopyRight;

protected:
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* e) override;

private:
    OyenteTexto* oyente_;
    std::unique_ptr<Informe> informe_;
    bool finalEnviado_ = false;
};

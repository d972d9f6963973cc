#pragma once
// What every attribute dialog shares: the protocol with its caller
// (Iniciar, the modal show, Resultado), the caption and family label,
// Enter and Insert, select-all on entering a box, the acceptance in one
// pass, the image and textual attributes, the three placement options, the
// z box and the colours of enabled and disabled boxes. Each dialog adds its
// own controls, loading, checks and write-back (the engine code of
// attributes/).
#include <cstdint>
#include <string>
#include <vector>

#include <QDialog>

#include "attributes/defAtributos.h"
#include "core/estado/EstadoVentana.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class cldGElto;
class clDat;

class DialogoAtributos : public QDialog, protected defAtributos::Interlocutor {
public:
    explicit DialogoAtributos(QWidget* padre = nullptr);
    ~DialogoAtributos() override;

    // The longest picture file that the picture box reads (whole) to show.
    static constexpr std::uint64_t MaxArchivoImagen = 256ull << 20;

    // Takes the inputs; touches no control.
    virtual void Iniciar(const std::string& textoFamilia, cldGElto* elto, clDat* dat, const EstadoVentana& estado,
                         int modificar, const std::string& pathDatImag);
    // Loads the dialog and shows it modally; returns when it has closed
    // (at once when it does not serve the element).
    void Muestra();
    // Loads and shows it without waiting (for window tests); false when it
    // did not serve the element and closed at once.
    bool Abre();
    // Accepted flag, and when accepted the changed flag and the edited state.
    void Resultado(EstadoVentana& estado, bool& aceptado, bool& cambiado);

    // The accept procedure (cmdAceptar, Insert).
    void cmdAceptar_Click();

protected:
    // ---- Each dialog's own part ----
    // Fills the controls for the element; false when it does not serve it.
    virtual bool CargaPropia() = 0;
    // Reads the controls into the engine's boxes (before the checks).
    virtual void LeeCajas() = 0;
    // Puts the engine's boxes back into the controls (after the checks).
    virtual void PonCajas() = 0;
    virtual bool CompruebaPropia() = 0;
    virtual bool EscribePropia() = 0;
    // Focus on activation (first show, and after a picker closes).
    virtual void Activacion() = 0;

    // ---- Building blocks ----
    QLineEdit* CreaCaja(const char* nombre, int largo = 0);
    QLabel* CreaEtiqueta(const char* nombre, const char* texto);
    QGroupBox* CreaMarco(const char* nombre, const char* titulo);
    // "Atributo Textual" with txtTexto, "Atributo Imagen" with imgImagen and
    // cmdImagen, "Cota (z)" with lblCota and txtCota, the placement frame
    // "Modo" with its three options and the size and angle boxes.
    QGroupBox* CreaMarcoTexto();
    QGroupBox* CreaMarcoImagen();
    QGroupBox* CreaMarcoCota();
    QGroupBox* CreaMarcoModo();
    // A frame with a picture and the button that changes it through the
    // image picker; the name shown is kept in etiqueta.
    struct NombresMarcoImagen {
        const char *marco, *titulo, *imagen, *nombreBoton, *boton;
    };
    QGroupBox* CreaMarcoConImagen(const NombresMarcoImagen& nombres, QLabel*& imagen, QPushButton*& boton,
                                  std::string& etiqueta);
    // The buttons and the family label in one row.
    QWidget* CreaBotones();
    // Tab order as listed.
    static void OrdenTab(const std::vector<QWidget*>& controles);

    // Shows the picture named (relative to the image folder) in the box; a
    // missing, unreadable or refused name, or a longer file, shows none.
    void MuestraImagen(QLabel* caja, const std::string& nombre);
    // The image picker on the name; the name back (unchanged when cancelled
    // or when no picker is registered).
    void ElegirImagen(std::string& nombre);
    // The image attribute's button: picker, then the picture and the name.
    void CambiaImagen(QLabel* caja, std::string& nombre);
    // The three-option placement procedure (the state's mode when capturing,
    // the size and angle boxes by mode).
    std::int16_t OpcionElegida() const;
    void PonOpcion(std::int16_t modo);
    void ActualizaModo();
    // Editing: the placement options and the angle locked, the frame "Tamaño".
    void BloqueaModo();
    // Every text box: window background when enabled, button face when not.
    void ColoreaCajas();
    static void Colorea(QLineEdit* caja, bool habilitada);
    // Disables a box whose text the dialog computes, keeping it readable:
    // window background and the ordinary text colour.
    static void DeshabilitaLegible(QLineEdit* caja);
    void Rinde(int veces);
    static std::string Texto(const QLineEdit* caja);
    static void PonTexto(QLineEdit* caja, const std::string& texto);
    // The focus on a named control, when it can take it.
    void PonFoco(const std::string& nombre);

    // Interlocutor of the checks.
    void Avisa(const std::string& texto, const std::string& caja) override;
    bool Pregunta(const std::string& texto, const std::string& caja) override;
    void Nota(const std::string& texto, bool informacion) override;
    void Foco(const std::string& caja) override { PonFoco(caja); }

    bool eventFilter(QObject* objeto, QEvent* evento) override;

    // Dialog state.
    std::string TextoFamilia;
    cldGElto* Elto = nullptr;
    clDat* Dat = nullptr;
    EstadoVentana Estado;
    bool Modificar = false;
    std::string PathDatImag;
    bool Aceptado = false;
    bool Cambiado = false;

    // Shared controls (null where a dialog lacks them).
    QPushButton* cmdAceptar = nullptr;
    QPushButton* cmdCancelar = nullptr;
    QLabel* lblCopyRight = nullptr;
    QPlainTextEdit* txtTexto = nullptr;
    QLabel* imgImagen = nullptr;
    QPushButton* cmdImagen = nullptr;
    std::string etiquetaImagen;  // the image attribute's name (the tag)
    QLineEdit* txtCota = nullptr;
    QGroupBox* FrameModo = nullptr;
    QRadioButton* optSituacion = nullptr;
    QRadioButton* optSituAng = nullptr;
    QRadioButton* optTamAng = nullptr;
    QLabel* lblAlto = nullptr;
    QLineEdit* txtAlto = nullptr;
    QLabel* lblAngulo = nullptr;
    QLineEdit* txtAngulo = nullptr;

    // Last loading step, after the colour pass.
    virtual void FinCarga() {}
    // The dialog closes without acceptance (cancel, the window closed, an
    // element it does not serve).
    virtual void AlCerrarSinAceptar() {}
    void reject() override;
    // Set by EscribePropia when the element refused the write: the
    // acceptance is undone and the dialog stays open.
    bool EscrituraFallida = false;

private:
    bool Carga();
};

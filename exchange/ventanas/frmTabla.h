#pragma once
// The code transformation table window, in its two roles: the editor that
// the main window opens on a table the user chooses, and the hidden service
// through which an exchange run translates codes (AbreServicioTabla).
#include <QWidget>
#include <cstdint>
#include <memory>
#include <string>

#include "exchange/tablas/ServicioTabla.h"
#include "exchange/tablas/TablaTBF.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class Impresora;

// The window's events, in their declaration order.
class OyenteTabla {
public:
    virtual ~OyenteTabla() = default;
    virtual void PBarInicio(const std::string& texto, double minimo, double maximo) { (void)texto, (void)minimo, (void)maximo; }
    virtual void PBarFinal() {}
    virtual void PBarValor(double valor) { (void)valor; }
    virtual void EBarMensaje(const std::string& texto) { (void)texto; }
    virtual void Final() {}
    virtual void Cerrar() {}
};

class frmTabla : public QWidget {
public:
    explicit frmTabla(QWidget* dueño = nullptr);
    ~frmTabla() override;

    void valCopyRight(const std::string& texto);
    void valSoloConsulta(bool v) { soloConsulta_ = v; }
    bool valSoloConsulta() const { return soloConsulta_; }
    void valPermanecer(bool v) { permanecer_ = v; }
    // Kept only when the file exists (an empty text keeps the default seed).
    void valSemillaTab(const std::string& ruta);
    std::string valSemillaTab() const { return semilla_; }
    // Kept when the file exists, emptied otherwise.
    void valArchivoTBF(const std::string& ruta);
    std::string valArchivoTBF() const { return archivo_; }
    void valOyente(OyenteTabla* o) { oyente_ = o; }
    // The printer of the listing (none: printing fails with its message).
    void valImpresora(Impresora* i) { impresora_ = i; }

    // Opens the table: the file given, the seed or one the user chooses.
    // Failures are raised, tagged " (frmTabla.Inicio)".
    void Inicio();
    std::string TransfCodExt(const std::string& externo, std::int32_t orden) const;
    std::string TransfCodInfo(const std::string& interno) const;
    // Writes the table when a file is open, it is modified and not read-only.
    void GuardarTBF();

    // Whether the window went (its close got past every step and it raised Final).
    bool Descargada() const { return descargada_; }
    const TablaTBF& Tabla() const { return tabla_; }
    bool Modificada() const { return modificada_; }
    std::string Titulo() const;

    // Controls, by their names.
    QGroupBox *Frame1, *Frame2;
    QLabel *lblInfo, *lblExt, *lblCopyRight, *lblArchivo;
    QLineEdit *txtInfo, *txtExt;
    QPushButton *cmdBorrar, *cmdModificar, *cmdAñadir, *cmdImprimir, *cmdOk;
    QTreeWidget* ListView;

protected:
    void closeEvent(QCloseEvent* e) override;
    void changeEvent(QEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void MostrarArchivo(const std::string& ruta);
    void Activa();
    // The table file dialog: the path, or "" when cancelled.
    std::string DialogoArchivoTBF();
    std::string DialogoArchivoTBA();
    void EntrarEdicion();
    void SalirEdicion();
    void MostrarTabla(std::int32_t indice);
    void LlenarLista(std::int32_t indice);
    std::int32_t BuscarParMostrado() const;
    void Seleccion(QTreeWidgetItem* item);
    void Cabecera(int columna);
    void Añadir();
    void Modificar();
    void Aceptar();
    void Borrar();
    void ImprimirOImportar();
    void ImportarTBA();
    void ImprimirTabla();
    void Cerrar();
    void MuestraError(const std::string& texto, int botones = 16);
    // A closing attempt: true when the window may go (hidden or unloaded).
    bool IntentaCerrar();

    OyenteTabla* oyente_ = nullptr;
    Impresora* impresora_ = nullptr;
    std::string copyRight_;
    bool soloConsulta_ = true;
    bool permanecer_ = false;
    std::string semilla_;
    std::string archivo_;
    TablaTBF tabla_;
    bool modificada_ = false;
    std::int32_t IndiceEdicion = 0;
    bool cierraTrasCargar_ = false;
    bool descargada_ = false;
    bool cerrando_ = false;
    bool ascendente_ = false;
};

// The protocol of an exchange run: a table window is made, given its seed
// (or the table already known), shown and opened; the run waits, window
// events going on, until the window hides or goes. A table in use gives a
// service over the hidden window, which goes with the service; no table
// gives nullptr and the window is gone.
struct PeticionTabla {
    std::string copyRight = {};
    // The seed offered ("" keeps the default one).
    std::string semilla = {};
    // A table already known: loaded at once, no question asked.
    std::string archivo = {};
    QWidget* dueño = nullptr;
    Impresora* impresora = nullptr;
    OyenteTabla* oyente = nullptr;
};
std::unique_ptr<ServicioTabla> AbreServicioTabla(const PeticionTabla& p);

// Registers "frmTabla" as the main window's modeless tool window.
void RegistraVentanasIntercambio(Impresora* impresora);

#pragma once
// The linear-entity list window: the editor "frmElin" (modeless, with the
// import and export frame) and the picker "frmElinAtr" (modal, its own
// street-type table, "Aceptar  [Insert]" in place of "Cerrar"). Both keep
// one ".eln" list (ListaELN), chosen or created when the list first takes
// the focus and written when the window closes.
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "comunes/ventanas/VentanaLista.h"
#include "streets/ListaELN.h"
#include "streets/RegElin.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class ComprobacionSalida;
class clDat;
class Impresora;
struct ResultadoImportacion;
class ServicioTabla;

class frmElin : public QWidget {
public:
    enum class Modo { Editor, Selector };
    explicit frmElin(Modo modo = Modo::Editor, QWidget* padre = nullptr, Impresora* impresora = nullptr);
    ~frmElin() override;

    // Inputs, set before the window is shown.
    void valCopyRight(const std::string& texto);
    void valSoloConsulta(bool v) { Lista.SoloConsulta = v; }
    void valDat(clDat* dat) { dat_ = dat; }
    // The picker opens an existing file without a dialog.
    void valArchivoELN(const std::string& ruta) { Lista.ArchivoELN = ruta; }
    // The automatic imports' inputs (kept for the importers).
    void valArchivoATR(const std::string& r) { valArchivoATR_ = r; }
    void valArchivoDBF(const std::string& r) { valArchivoDBF_ = r; }
    void valMapaDBF(std::int32_t m) { valMapaDBF_ = m; }
    void valArchivoTAB(const std::string& r) { valArchivoTAB_ = r; }

    // Results, read after the window has closed.
    std::string valArchivoELN() const { return Lista.ArchivoELN; }
    bool ElinSeleccionada(RegElin& entrada) const;
    std::int32_t ListaElin(std::vector<RegElin>& entradas) const { return Lista.Tabla.ListaElin(entradas); }

    // Raised when the window closes.
    std::function<void()> Final;

    // The window's state, for its tests.
    ListaELN Lista;
    RegElin ElinActual;
    bool EnEdicion() const { return edicion_.editando; }

    // Chooses and loads the list (run once, at the list's first focus);
    // false when no list was loaded (the window then closes).
    bool Inicio();

    // The printed list, the CSU export and the imports of the editor.
    void ImprimirElin();
    void ExportarCSU();
    void ImportarCSU();
    void ImportarVIADGC();
    // The imports through a code table; `automatico` takes the file the
    // opener gave (valArchivoATR, valArchivoDBF) without the dialog.
    void ImportarAtrFICC(bool automatico);
    void ImportarDBF(bool automatico);
    // The import the opener left pending, run once the list is loaded.
    void ImportaPendiente();
    // While an import waits for its code table window.
    bool EsperandoTabla = false;
    std::int32_t valMapaDBF() const { return valMapaDBF_; }

    QTreeWidget* ListView;
    QLineEdit *txtElin, *txtSiglas, *txtVia, *txtCodigo, *txtBuscar;
    QComboBox* cboSiglas;
    QGroupBox *Frame1, *Frame2, *Frame3, *Frame4;
    QPushButton *cmdAñadir, *cmdModificar, *cmdBorrar, *cmdBuscar, *cmdImprimir, *cmdOk;
    QPushButton *cmdImportarFICC, *cmdImportarCSU, *cmdExportarCSU, *cmdImportarVIADGC, *cmdImportarDBF;
    QLabel *lblNumero, *lblArchivo, *lblCopyRight;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;

private:
    void LlenaLista(std::int32_t indice);
    void MuestraLista(std::int32_t indice);
    void CargaCampos(const RegElin& r);
    void SeleccionaSiglas(const std::string& siglas);
    void IniciarEdicion(const char* marco);
    void TerminarEdicion();
    void Añadir();
    void Modificar();
    void Aceptar();
    void Borrar();
    void BuscarElin();
    void CambiaSiglas();
    std::int32_t IndiceElinEditado() const;
    void MuestraArchivo(const std::string& ruta);
    void Error(const std::exception& e, const std::string& procedimiento = "");
    // The default axis code asked after `pregunta` ("" when declined).
    std::string EjeDefecto(const std::string& pregunta);
    // Rewrite existing entries? (asked only when the list holds some).
    bool PreguntaReescribir();
    // The end of an import: its failure, the count and log, the list shown.
    void FinImportacion(const ResultadoImportacion& r);
    // The code table of an import, its window waited for (none: nullptr).
    std::unique_ptr<ServicioTabla> TablaImportacion();
    // Runs an import with the table chosen, then its end.
    void CorreConTabla(const std::function<ResultadoImportacion(ServicioTabla*)>& importa);
    // A read-only list: a beep, and true (no import).
    bool SoloConsultaPita();

    Modo modo_;
    Impresora* impresora_;
    const std::vector<std::string>& tablaSiglas_;
    clDat* dat_ = nullptr;
    std::string copyRight_;
    std::string valArchivoATR_, valArchivoDBF_, valArchivoTAB_;
    std::int32_t valMapaDBF_ = static_cast<std::int32_t>(0x80000001u);
    std::int32_t IndiceEdicion = -1;
    std::unique_ptr<BusquedaLista> busqueda_;
    MarcosLista marcos_;
    EdicionLista edicion_;
    OrdenColumnas orden_;
    ComprobacionSalida* salida_;
};

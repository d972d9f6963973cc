#pragma once
// The list window of graphic files "frmArchivos" (modal): chooses or creates
// a ".lag" list when the list first takes the focus, shows its entries with
// the columns of its type, searches them, adds, modifies and deletes entries,
// prints the list, and writes it back when the window closes.
#include <QIcon>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "comunes/ventanas/VentanaLista.h"
#include "lists/ListaLAG.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class Impresora;

class frmArchivos : public QWidget {
public:
    explicit frmArchivos(QWidget* padre = nullptr, Impresora* impresora = nullptr);
    ~frmArchivos() override;

    // Inputs, set before the window is shown.
    void valCopyRight(const std::string& texto);
    void valSoloConsulta(bool v) { Lista.SoloConsulta = v; }
    void valIcon(const QIcon& icono) { setWindowIcon(icono); }
    void valTipo(std::int32_t tipo) { Lista.TipoSolicitado = tipo; }
    void ValAnularCatastro(bool v) { Lista.AnularCatastro = v; }

    // Results, read after the window has closed.
    std::int32_t valTipo() const { return Lista.Lista.TipoLista; }
    std::string valArchivoLAG() const { return Lista.ArchivoLAG; }
    std::int32_t LeerListaArchivos(std::vector<RegListaArchivos>& registros) const;

    // Raised when the window closes.
    std::function<void()> Final;

    // The window's state, for its tests.
    ListaLAG Lista;
    bool EnEdicion() const { return edicion_.editando; }
    std::string ActualTag() const { return actualTag_; }
    std::int32_t IndiceActual() const;

    // Chooses and loads the list (run once, at the list's first focus);
    // false when no list was loaded (the window then closes).
    bool Inicio();

    QTreeWidget* ListView;
    QLineEdit *txtPlano, *txtPoligono, *txtZonaCon, *txtEntMenor, *txtBuscar;
    QLabel *lblPlano, *lblPoligono, *lblZonaCon, *lblEntMenor;
    QGroupBox *Frame1, *Frame2, *Frame3;
    QPushButton *cmdAñadir, *cmdModificar, *cmdBorrar, *cmdCambiar, *cmdBuscar, *cmdImprimir, *cmdOk;
    QLabel *lblNumero, *lblArchivo, *lblCopyRight, *lblActual;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;

private:
    void DisponeTipo();
    void LlenarLista(std::int32_t p);
    void MostrarLista(std::int32_t p);
    void FilaElegida(QTreeWidgetItem* fila);
    void FijaActual(const std::string& ruta);
    void EntrarEdicion(const char* titulo);
    void SalirEdicion();
    void Añadir();
    void Modificar();
    void Aceptar();
    void Cambiar();
    void Borrar();
    void Buscar();
    void ImprimirLista();
    // The graphic file chosen for the entry, "" when none or refused.
    std::string EligeArchivo();
    void MuestraArchivo(const std::string& ruta);
    std::vector<QLineEdit*> Campos() const;

    Impresora* impresora_;
    std::string copyRight_;
    std::string actualTag_;
    std::string CarpetaGrafica;
    std::int32_t IndiceEdicion = 0;
    std::unique_ptr<BusquedaLista> busqueda_;
    std::int32_t NumeroArchivos = 0;
    bool añadiendo_ = false;
    MarcosLista marcos_;
    EdicionLista edicion_;
    OrdenColumnas orden_;
};

#pragma once
// The editor of one reference image list ".lir" (modal): opens or creates
// the list when the list view first takes the focus, refreshes every
// entry's extent from its ".geo", shows, searches, adds and deletes
// entries, loads a folder of georeferenced images at once, prints the list,
// saves it when the window closes and hands the entry on display back.
#include <QWidget>
#include <cstdint>
#include <memory>
#include <string>

#include "raster/DialogosImagenRef.h"
#include "comunes/ventanas/VentanaLista.h"
#include "core/base/ArchivoLista.h"
#include "raster/ListaIDRef.h"

class Impresora;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

class frmListIDRef : public QWidget, public EditorListasIDRef {
public:
    explicit frmListIDRef(QWidget* padre = nullptr, Impresora* impresora = nullptr);
    ~frmListIDRef() override;

    void valCopyRight(const std::string& texto) override;
    void valPathDatImag(const std::string& carpeta) override;
    void valArchivoLIR(const std::string& ruta) override;
    void valDirecto(bool directo) override { directo_ = directo; }
    void Muestra() override;
    std::string valArchivoLIR() const override;
    std::string valImagenLIR() const override;
    double valX0() const override { return (ImagenActual.XMin + ImagenActual.XMax) / 2; }
    double valY0() const override { return (ImagenActual.YMin + ImagenActual.YMax) / 2; }

    // Chooses and loads the list (once, at the list view's first focus);
    // false when no list was loaded (the window then closes).
    bool Inicio();
    // The record on display; -1 when none.
    std::int32_t BuscaActual() const;

    ListaImagenesRef Lista;
    RegImagenRef ImagenActual;
    std::string Titulo() const;

    QTreeWidget* ListView;
    QGroupBox *Frame1, *Frame2, *Frame3;
    QLabel *lblActual, *lblXMin, *lblYMin, *lblXMax, *lblYMax, *lblNumero, *lblPath, *lblArchivo, *lblCopyRight;
    QLineEdit* txtBuscar;
    QPushButton *cmdCarpeta, *cmdAñadir, *cmdBorrar, *cmdBuscar, *cmdImprimir, *cmdOk;

private:
    bool AbreLista();
    bool AbrirLIR();
    void GuardarLIR();
    void LlenarLista(std::int32_t i);
    void MostrarLista(std::int32_t i);
    void CopiaFila(QTreeWidgetItem* fila);
    void FijaActual(const std::string& nombre);
    void MuestraArchivo(const std::string& ruta);
    // The image picker and the ".geo" of the image chosen: its name relative
    // to the image folder, "" when none was chosen or it has no usable ".geo".
    std::string ElegirImagen(double& x1, double& y1, double& x2, double& y2);
    void cmdAñadir_Click();
    void cmdBorrar_Click();
    void cmdCarpeta_Click();
    void cmdBuscar_Click();
    void ImprimirLista();
    bool AlCerrar();
    DialogoLista Dialogo() const;

    Impresora* impresora_;
    std::string copyRight_ = "Selvatro (c)";
    std::string carpetaImagenes_;
    std::string archivo_;
    bool directo_ = false;
    std::string actual_;  // the full name of the entry on display
    MarcosLista marcos_;
    OrdenColumnas orden_;
    std::unique_ptr<BusquedaLista> busqueda_;
};

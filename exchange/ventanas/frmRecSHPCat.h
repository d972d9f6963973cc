#pragma once
// The import of the cadastre's parcel maps from a shapefile delivery: the map
// catalogue chosen and listed, one map or all of them taken with four
// options, the run (exchange/shp/ImportacionSHP) with its log and bar, the
// report shown and printed, and the street table offered at the end.
#include <QPushButton>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "comunes/ventanas/VentanaConCorrida.h"
#include "comunes/ventanas/PanelInforme.h"
#include "core/documento/OyenteCalculo.h"
#include "comunes/ventanas/VentanasIntercambio.h"
#include "exchange/shp/ImportacionSHP.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QTextEdit;
class clDat;
class Impresora;
class ServicioTabla;
class VentanaHerramienta;

class frmRecSHPCat : public VentanaConCorrida, private OyenteCalculo {
public:
    explicit frmRecSHPCat(QWidget* dueño = nullptr);
    ~frmRecSHPCat() override;

    // ---- Properties ----
    void valCopyRight(const std::string& texto);
    // The open document; null when the owner closed it.
    void valDat(clDat* dat) { imp_.valDat = dat; }
    void valPedirTabla(bool v) { imp_.valPedirTabla = v; }
    void valPathDatGraf(const std::string& c) { imp_.valPathDatGraf = c; }
    void valPathDatImag(const std::string& c) { imp_.valPathDatImag = c; }
    void valAplicacion(std::int32_t v) { imp_.valAplicacion = v; }
    void valImpresora(Impresora* i) { impresora_ = i; }
    void valIcon(const QIcon& icono) { setWindowIcon(icono); }

    // Asks for the catalogue and lists its maps; without one the window closes.
    void Inicio();

    // ---- Events ----
    std::function<void(const std::string&, double, double)> PBarInicio;
    std::function<void()> PBarFinal;
    std::function<void(double)> PBarValor;

    // The code table of the run: the seed and the table already chosen; by
    // default the table window (exchange/ventanas/frmTabla.h).
    std::function<std::unique_ptr<ServicioTabla>(const std::string&, const std::string&)> PideTabla;

    std::string Titulo() const;
    const ImportacionSHP& Importacion() const { return imp_; }
    const BarraCalculo& Barra() const { return barra_.Barra(); }

    // Controls, by their names.
    QGroupBox* Frame1;
    QListWidget* List1;
    QCheckBox *Check1, *Check3, *Check5, *Check4;
    QPlainTextEdit* Text1;
    QTextEdit* RichTextBox1;
    QProgressBar* prgPBar;
    QPushButton *cmdImportar, *cmdOk;
    QLabel* lblCopyRight;

protected:
    void Form_Load() override;
    std::string TextoEstado() const override { return TituloImportacionSHP; }

private:
    void ActualizaSeleccion();
    void List1_Click();
    void cmdImportar_Click();
    void CerrarImportacion();
    void Imprimir();
    void ImportarEntidadesCarvia();
    void MuestraEstado();

    // The local bar and the log.
    void BarInicio(const std::string&, double a, double b) override { barra_.Inicio(a, b); }
    void BarValor(double v) override { barra_.Valor(v); }
    void BarFinal() override { barra_.Final(); }
    void Mensaje(const std::string&) override { MuestraEstado(); }


    ImportacionSHP imp_;
    Intercambio::EventosPrincipal<frmRecSHPCat> principal_{*this};
    Impresora* impresora_ = nullptr;
    std::string copyRight_;
    BarraVentana barra_;
    Intercambio::EntidadesLineales fElin_;
};

// Registers "frmRecSHPCat" as the main window's modeless exchange window.
void RegistraVentanasSHP(Impresora* impresora);

#pragma once
// frmCodEd, the code list editor: a modeless window over the code table of
// the open document, with the list page (chooser, search, list of codes and
// the buttons that add, modify, delete, print and choose code sets) and the
// definition wizard (General, then the page of the code's type). While it is
// open the document is in its code-editing mode.
//
// The opener sets the properties, FijaEventos and then calls Mostrar(); the
// window reports through EventosCodEd and deletes itself after it closes
// (Final is the last event it raises).
#include <QWidget>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "codes/VentanasCodigos.h"
#include "codes/defCodigos.h"
#include "codes/ventanas/MuestraVentana.h"
#include "core/documento/RegistrosGraf.h"

class BuscadorCodigos;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;
class clDat;
class Impresora;

class frmCodEd : public QWidget {
public:
    explicit frmCodEd(QWidget* padre = nullptr);
    ~frmCodEd() override;

    // ---- Properties, set before Mostrar ----
    void valCopyRight(const std::string& v) { copyRight_ = v; }
    void valSoloConsulta(bool v) { soloConsulta_ = v; }
    void valRestitucion(bool v) { restitucion_ = v; }
    void valDat(clDat* d) { dat_ = d; }
    void valCodigo(const std::string& v) { valCodigo_ = v; }
    const std::string& valCodigo() const { return valCodigo_; }
    void ValAnularCatastro(bool v) { opciones_.AnularCatastro = v; }
    void ValAnularNivel(bool v) { opciones_.AnularNivel = v; }
    void valSoloCroquis(bool v) { opciones_.SoloCroquis = v; }
    void FijaEventos(EventosCodEd* e) { eventos_ = e; }
    // The printer of the code list (the main window's).
    void valImpresora(Impresora* i) { impresora_ = i; }

    // Loads the window (the document enters its code-editing mode) and shows it.
    void Mostrar();

    // ---- State read by the tests and by the other code windows ----
    int FichaActual() const { return fichaActual_; }
    bool Añadiendo() const { return añadiendo_; }
    const RegCodigo& RegTrabajo() const { return regTrabajo_; }
    std::int32_t NumCodigos() const { return numCodigos_; }

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* e) override;

private:
    // ---- List page ----
    void ConstruyeFichaCodigos(QWidget* p);
    void LeeCodigoActual();
    void MensajeCodigoActual();
    bool TipoPermitido(std::int16_t tipo) const { return defCodigos::TipoPermitido(tipo, opciones_); }
    void PresentaCodigos();
    void LlenaListaCodigos(const std::string& seleccionar);
    bool RecogeFichaCodigos();
    void cboActual_Click();
    void ListView_ItemClick(QTreeWidgetItem* fila);
    void ListView_ColumnClick(int columna);
    void cmdAñadir_Click();
    void cmdModificar_Click();
    void cmdBorrar_Click();
    void cmdSelec_Click();
    void cmdImprimir_Click();
    void SeleccionaEnCombo(const std::string& nombre);
    void SeleccionaFila(const std::string& nombre);
    void MuestraActual();
    void DibujaMuestra();
    void CargaSimbolosUsuario();
    void MuestraError(const std::exception& e, const std::string& sufijo = "");

    // ---- Wizard ----
    void CambiarFicha(int nuevaFicha, bool verificar);
    void HabilitaFichaCodigos(bool habilita);
    void HabilitaFichaGeneral(bool habilita);
    bool RecogeFicha(int ficha);
    void cmdGenSiguiente_Click();
    void cmdAnterior_Click();
    void cmdFinalizar_Click();
    void cmdGenRecuperar_Click();
    void cmdRecuperar_Click();
    void cmdGenCancelar_Click();
    void cmdCancelar_Click();
    void cmdColor_Click(bool pantalla);
    std::int32_t EligeColor(std::int32_t color);
    void ReaplicaFicha();
    // The navigation buttons of a page, named by its prefix.
    QWidget* Botonera(QWidget* pagina, const QString& prefijo, bool general);

    // ---- Definition pages ----
    void ConstruyeFichaGeneral(QWidget* p);
    void ConstruyeFichaLinea(QWidget* p);
    void ConstruyeFichaSimbolo(QWidget* p);
    void ConstruyeFichaTexto(QWidget* p);
    void ConstruyeFichaTrama(QWidget* p);
    // The code, description and type boxes every type page shows at its top.
    QWidget* Cabecera(QWidget* pagina, const QString& prefijo);
    void PresentaCabecera(const QString& prefijo);
    void PresentaFichaGeneral();
    void PresentaFichaLinea();
    void PresentaFichaSimbolo();
    void PresentaFichaTexto();
    void PresentaFichaTrama();
    bool RecogeFichaGeneral();
    bool RecogeFichaLinea();
    bool RecogeFichaSimbolo();
    bool RecogeFichaTexto();
    bool RecogeFichaTrama();
    void cboTipo_Click();
    void cboLinea_Click();
    void cboSimbolo_Click();
    void chkRecBorde_Click();
    void cboFont_Click();
    void chkAcotLin_Click();
    void cboCent_Click();
    void FinPresenta();

    std::string Titulo() const;
    template <class T>
    T* Control(const char* nombre) const {
        return findChild<T*>(QString::fromUtf8(nombre));
    }

    // Properties.
    std::string copyRight_ = "Selvatro";
    bool soloConsulta_ = true;
    bool restitucion_ = false;
    defCodigos::OpcionesEditor opciones_;
    clDat* dat_ = nullptr;
    std::string valCodigo_;
    EventosCodEd* eventos_ = nullptr;
    Impresora* impresora_ = nullptr;

    // State.
    std::int32_t numCodigos_ = 0;
    RegCodigo regTrabajo_;
    bool añadiendo_ = false;
    int fichaActual_ = -1;
    std::unique_ptr<BuscadorCodigos> buscador_;
    MuestraVentana muestra_;
    std::int16_t fuenteInicial_ = 0;
    bool guardaCentroide_ = false;
    bool descargado_ = false;
    bool ordenDescendente_ = true;

    // Controls used everywhere.
    QTabWidget* tabs_ = nullptr;
    QComboBox* cboActual_ = nullptr;
    QTreeWidget* lista_ = nullptr;
    QLineEdit* txtBuscar_ = nullptr;
    QPushButton* cmdBuscar_ = nullptr;
    QPushButton* cmdAceptar_ = nullptr;
    QLabel* picDibujo_ = nullptr;
    QLabel* lblCopyRight_ = nullptr;
};

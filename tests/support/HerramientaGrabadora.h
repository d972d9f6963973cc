#pragma once
// Recording tool windows: registered under a window's key, each new window
// writes what it is handed and how it is shown into a shared log
// ("frmTabla.valCopyRight=…", "frmTabla.MuestraNoModal"), runs the test's
// action while it is shown modally, and raises Final when the test says so.
#include <QCloseEvent>
#include <QDialog>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "comunes/ventanas/VentanaHerramienta.h"
#include "core/base/ErrorSistema.h"

class HerramientaGrabadora : public VentanaHerramienta {
    // Its window, which refuses to close while its owner says so (a run in
    // progress, an edit of its own).
    class Dialogo : public QDialog {
    public:
        Dialogo(QWidget* dueño, const bool& rehusa) : QDialog(dueño), rehusa_(rehusa) {}

    protected:
        void closeEvent(QCloseEvent* e) override {
            if (rehusa_) {
                e->ignore();
                return;
            }
            QDialog::closeEvent(e);
        }

    private:
        const bool& rehusa_;
    };

public:
    struct Guion {
        std::vector<std::string> registro;
        // Run while the window is shown modally (it may set the results).
        std::function<void(HerramientaGrabadora&)> alMostrar;
        // The windows made, last one last (modal ones are gone afterwards).
        std::vector<HerramientaGrabadora*> vivas;
        int creadas = 0;
        // The windows' Inicio throws the system's error (after it is noted).
        bool fallaInicio = false;
    };

    HerramientaGrabadora(std::string nombre, Guion& g, QWidget* dueño) : nombre_(std::move(nombre)), g_(g) {
        ventana_ = std::make_unique<Dialogo>(dueño, rehusaCierre);
        ventana_->setObjectName(QString::fromStdString(nombre_));
        ++g_.creadas;
        g_.vivas.push_back(this);
        Anota(std::string("dueño=") + (dueño ? "si" : "no"));
    }
    ~HerramientaGrabadora() override {
        std::erase(g_.vivas, this);
        Anota("Suelta");
    }

    QWidget* Ventana() override { return ventana_.get(); }
    void valCopyRight(const std::string& t) override { Anota("valCopyRight=" + t); }
    void valSoloConsulta(bool v) override { Anota(std::string("valSoloConsulta=") + (v ? "1" : "0")); }
    void valDat(clDat* d) override { Anota(std::string("valDat=") + (d ? "si" : "no")); }
    void valDatActual(clDat* d) override {
        datActual = d;
        Anota(std::string("valDatActual=") + (d ? "si" : "no"));
    }
    void valIcon(const QIcon&) override { Anota("valIcon"); }
    void valPathDatImag(const std::string& c) override { Anota("valPathDatImag=" + c); }
    bool Ocupada() const override { return rehusaCierre; }
    void ValAnularCatastro(bool v) override { Anota(std::string("ValAnularCatastro=") + (v ? "1" : "0")); }
    void valSemillaTab(const std::string& r) override { Anota("valSemillaTab=" + r); }
    void valArchivoDBF(const std::string& r) override { Anota("valArchivoDBF=" + r); }
    void valArchivoATR(const std::string& r) override { Anota("valArchivoATR=" + r); }
    void valMapaDBF(std::int32_t m) override { Anota("valMapaDBF=" + std::to_string(m)); }
    void valArchivoTAB(const std::string& r) override { Anota("valArchivoTAB=" + r); }
    void valHayArchivoExterior(bool v) override { Anota(std::string("valHayArchivoExterior=") + (v ? "1" : "0")); }
    void valPedirTabla(bool v) override { Anota(std::string("valPedirTabla=") + (v ? "1" : "0")); }
    void valSoloMUC(bool v) override { Anota(std::string("valSoloMUC=") + (v ? "1" : "0")); }
    void valPathDatGraf(const std::string& c) override { Anota("valPathDatGraf=" + c); }
    void valPathDatFmt(const std::string& c) override { Anota("valPathDatFmt=" + c); }
    void valPathDatSimb(const std::string& c) override { Anota("valPathDatSimb=" + c); }
    void valAplicacion(std::int32_t v) override { Anota("valAplicacion=" + std::to_string(v)); }
    void Inicio() override {
        Anota("Inicio");
        if (g_.fallaInicio) throw ErrorSistema(5, "Inicio");
    }
    bool valAbrirDestino() const override { return abrirDestino; }
    std::string valDestino() const override { return destino; }
    void InicioInforme(std::int16_t nivel, std::int16_t marca, bool pseudo, bool ocarto, std::int32_t n,
                       const std::vector<std::int16_t>& niveles) override {
        std::string t = "InicioInforme=" + std::to_string(nivel) + "," + std::to_string(marca) + "," +
                        (pseudo ? "1" : "0") + "," + (ocarto ? "1" : "0") + "," + std::to_string(n) + ":";
        for (std::size_t i = 0; i < niveles.size() && i < static_cast<std::size_t>(n); ++i)
            t += (i ? " " : "") + std::to_string(niveles[i]);
        Anota(t);
    }
    void FinalInforme(std::int16_t& nivel, std::int16_t& marca, bool& pseudo, bool& ocarto) const override {
        nivel = informe.nivel, marca = informe.marca, pseudo = informe.pseudo, ocarto = informe.ocarto;
    }
    void MuestraModal() override {
        Anota("MuestraModal");
        if (g_.alMostrar) g_.alMostrar(*this);
    }
    void MuestraNoModal() override {
        Anota("MuestraNoModal");
        ventana_->show();
    }
    // The window's Final event, as the real window raises it when it closes.
    void Final() {
        ventana_->hide();
        if (AlFinal) AlFinal();
    }

    // The report's file events, as the real window raises them: the path
    // the opener answered is recorded and returned.
    std::string PideArchivo(bool csp) {
        std::string ruta;
        const auto& evento = csp ? ArchivoCSP : ArchivoTRM;
        if (evento) evento(ruta);
        Anota(std::string(csp ? "ArchivoCSP=" : "ArchivoTRM=") + ruta);
        return ruta;
    }

    // The main window's bar, as an exchange run drives it.
    void Barra(const std::string& t, double minimo, double maximo, double valor) {
        if (PBarInicio) PBarInicio(t, minimo, maximo);
        if (PBarValor) PBarValor(valor);
    }
    void FinBarra() {
        if (PBarFinal) PBarFinal();
    }

    // The window's status text, as the real window raises it.
    void Mensaje(const std::string& t) {
        Anota("EBarMensaje=" + t);
        if (EBarMensaje) EBarMensaje(t);
    }

    void Anota(const std::string& t) { g_.registro.push_back(nombre_ + "." + t); }

    // The window refuses to close while this is set.
    bool rehusaCierre = false;
    bool abrirDestino = false;
    std::string destino;
    clDat* datActual = nullptr;
    struct {
        std::int16_t nivel = -1, marca = 1;
        bool pseudo = false, ocarto = false;
    } informe;

private:
    std::string nombre_;
    Guion& g_;
    std::unique_ptr<QDialog> ventana_;
};

// Registers recording windows under the keys given for the test's
// lifetime, putting back what was registered before.
class GrabadorasRegistradas {
public:
    explicit GrabadorasRegistradas(std::vector<ClaveHerramienta> claves) {
        for (ClaveHerramienta c : claves)
            previas_.emplace_back(c, Ventanas::Registra(c, [this, n = std::string(c.nombre)](QWidget* dueño) {
                                      return std::make_unique<HerramientaGrabadora>(n, guion, dueño);
                                  }));
    }
    ~GrabadorasRegistradas() {
        for (auto& [c, f] : previas_) Ventanas::Registra(c, std::move(f));
    }
    HerramientaGrabadora* Ultima() { return guion.vivas.empty() ? nullptr : guion.vivas.back(); }
    std::string Registro() const {
        std::string r;
        for (const auto& t : guion.registro) r += t + "\n";
        return r;
    }
    HerramientaGrabadora::Guion guion;

private:
    std::vector<std::pair<ClaveHerramienta, Ventanas::Fabrica<VentanaHerramienta, QWidget*>>> previas_;
};

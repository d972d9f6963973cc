#pragma once
// A graphic document of the attribute dialogs' tests in a temporary folder,
// with the codes a test asks for: elements are added, the file saved and
// opened again, and read back by identifier.
#include <memory>
#include <string>
#include <vector>

#include "core/documento/clDat.h"
#include "core/documento/cldGElto.h"
#include "core/geometria/clMath.h"
#include "tests/support/Pruebas.h"

struct CodigoPrueba {
    std::string nombre;
    std::int16_t tipo;
    std::int16_t estilo = 0;
    std::int16_t banderas = 0x1000;
};

class DocumentoPrueba {
public:
    explicit DocumentoPrueba(const std::vector<CodigoPrueba>& codigos) : ruta_(carpeta_ / "prueba.slv") {
        Abre();
        for (const auto& c : codigos) {
            RegCodigo r;
            r.Nombre = c.nombre;
            r.Tipo = c.tipo;
            r.Estilo = c.estilo;
            r.Banderas = c.banderas;
            r.Nivel = 7;
            r.Descripcion = "Código " + c.nombre;
            doc_->AñadeCodigo(r);
        }
    }

    clDat& Doc() { return *doc_; }
    const CarpetaPrueba& Carpeta() const { return carpeta_; }

    // An element of the code (its type and kind from the code list), with one
    // point, or two for a line.
    void Prepara(cldGElto& e, const std::string& codigo) {
        doc_->BuscaCodigo(codigo);
        const RegCodigo r = doc_->DatosCodigo();
        e.Codigo(r.Nombre);
        e.Tipo(r.Tipo);
        if (r.Tipo == 303 || r.Tipo == 102) e.Centroide(r.Estilo);
        if (r.Tipo == 203) e.HayElin(!(r.Banderas & 4));
        e.DescCodigo = r.Descripcion;
        e.AñadePunto(100, 200, 0);
        if (r.Tipo >= 201 && r.Tipo <= 203) e.AñadePunto(110, 210, 0);
    }

    std::int32_t Añade(cldGElto& e) { return doc_->AñadeElto(e); }

    void GuardaYReabre() {
        doc_->MarcaModificado();
        doc_->GuardaSiModificado(false, false);
        doc_.reset();
        Abre();
    }

    // The stored element with that identifier (the document's work element).
    cldGElto& Lee(std::int32_t id) {
        doc_->IrAElto(id);
        return doc_->LeeElto();
    }

private:
    void Abre() {
        doc_ = std::make_unique<clDat>();
        DatINI d;
        d.ArchivoGrafico = ruta_;
        d.Firma = "Selvatro";
        d.ValorInterno = 7;
        d.EscalaRefArchivo = 1000;
        d.CarpetaImagenes = carpeta_.Ruta() + "/";
        doc_->Inicio(d, &math_, "");
    }

    CarpetaPrueba carpeta_;
    std::string ruta_;
    clMath math_;
    std::unique_ptr<clDat> doc_;
};

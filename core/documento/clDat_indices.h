#pragma once
// The document's indices over its element records (see clDat_indices.cpp).
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/documento/clDat.h"
#include "core/geometria/IndiceCajas.h"

// The records of each Id: a flat table of Ids (open addressing) whose slot
// holds the one record of its Id, as almost every Id has, or the number of
// a list in `varios` for an Id that several records share. Adding the record
// of a new Id allocates nothing once the table has grown.
class RegistrosPorId {
public:
    void Vacia(std::size_t previstos);
    // Adds record i to the Id's list, keeping the list in table order.
    void Añade(std::int32_t id, std::int32_t i);
    // The records of the Id in table order (empty when none); valid until
    // the next change.
    std::span<const std::int32_t> Registros(std::int32_t id) const;

private:
    struct Ranura {
        std::int32_t Id = 0;
        // >= 0: the one record; Libre: a free slot; <= -2: list -2 - Valor.
        std::int32_t Valor = Libre;
    };
    static constexpr std::int32_t Libre = -1;
    std::size_t Busca(std::int32_t id) const;
    void Crece();
    std::vector<Ranura> ranuras_;
    std::size_t usadas_ = 0;
    std::vector<std::vector<std::int32_t>> varios_;
};

// The entries of a shared-name table by their upper-cased text: the first
// entry of each text, over entries 0 to `hasta` (those indexed so far). A
// flat table (open addressing) of entry numbers with their texts' hashes;
// the upper-cased texts are kept by entry, so a large table costs no node
// per text to build, search or free.
class IndiceTextos {
public:
    // The first entry indexed with that text (upper-cased), or -1.
    std::int32_t Busca(const std::string& clave) const;
    // Entry i (the next one, hasta + 1) with its upper-cased text; an entry
    // whose text is already indexed stays out of the table.
    void Añade(std::string clave, std::int32_t i);
    std::int32_t hasta = -1;

private:
    struct Ranura {
        std::uint32_t Dispersion = 0;
        std::int32_t Entrada = -1;
    };
    std::size_t Lugar(const std::string& clave, std::uint32_t d) const;
    void Crece();
    std::vector<Ranura> ranuras_;
    std::vector<std::string> claves_;
    std::size_t usadas_ = 0;
};

struct clDat::IndicesElementos {
    // The shared names of sheets and references, and the super-codes.
    IndiceTextos nombres;
    IndiceTextos superCodigos;
    bool cajasVigentes = false;
    bool idsVigentes = false;
    IndiceCajas cajas;
    // Records whose box is not a finite one: every search reads them.
    std::vector<std::int32_t> sinCaja;
    // Record indices of each Id, in table order, dead records included.
    RegistrosPorId porId;
    // The boxes the redraw culls a view by (CajaDibujo), and the records it
    // reads on every redraw whatever the view.
    bool dibujoVigente = false;
    IndiceCajas dibujo;
    std::vector<std::int32_t> dibujoSiempre;
    // A box holding every box ever put in `dibujo` since it was built (it
    // never shrinks): a view that holds it reads the table whole. It is
    // worked out by itself first (extensionVigente, with `dibujo` not built
    // yet), so that a view over the whole drawing never waits for the index.
    bool extensionVigente = false;
    bool hayExtensionDibujo = false;
    CajaIndice extensionDibujo;
};

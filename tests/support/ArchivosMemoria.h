#pragma once
// File-system double: a tree of files, folders, links and pipes kept in
// memory, so that tests of deletions, failed writes and hostile entries never
// touch the machine. Paths are absolute or relative to its current folder.
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/Archivos.h"

class ArchivosMemoria : public Archivos {
public:
    ArchivosMemoria();

    // Building the tree (parents are made as needed).
    void Carpeta(const std::string& ruta);
    void Archivo(const std::string& ruta, const std::string& contenido = "");
    void Enlace(const std::string& ruta, const std::string& destino);
    void Tuberia(const std::string& ruta);
    // Contents of a file (through links); "" when there is none.
    std::string Contenido(const std::string& ruta) const;
    bool Hay(const std::string& ruta) const { return Estado(ruta, false).Existe(); }

    EstadoEntrada Estado(const std::string& ruta, bool sigueEnlaces = true) const override;
    // A file's bytes (nothing here is ever cut short); 0 for anything else.
    std::uint64_t Tamaño(const std::string& ruta) const override;
    bool Lista(const std::string& carpeta, std::vector<std::string>& nombres) const override;
    bool ListaConTipos(const std::string& carpeta, std::vector<EntradaCarpeta>& entradas) const override;
    bool CreaCarpeta(const std::string& ruta) override;
    bool BorraArchivo(const std::string& ruta) override;
    bool BorraCarpetaVacia(const std::string& ruta) override;
    std::string CreaCarpetaTemporal(const std::string& base, const std::string& prefijo) override;
    bool Renombra(const std::string& origen, const std::string& destino) override;
    std::string Resuelve(const std::string& ruta) const override;
    std::string CarpetaActual() const override { return actual_; }
    bool CambiaCarpetaActual(const std::string& ruta) override;
    bool FijaSoloLectura(const std::string& ruta, bool soloLectura) override;
    // A file that is not read-only nor in sinPermiso.
    bool Escribible(const std::string& ruta) const override;
    // The in-use lock of a file: held by the node while the object lives,
    // carried by a safe write over it and by a rename, as the real one.
    std::unique_ptr<BloqueoEnUso> Bloquea(const std::string& ruta, ResultadoBloqueo* resultado = nullptr) override;
    bool EnUso(const std::string& ruta) const override;
    // Nothing is ever interrupted here.
    Recuperacion Recupera(const std::string&) override { return Recuperacion::Nada; }
    bool Lee(const std::string& ruta, std::vector<std::uint8_t>& datos,
             std::uint64_t maximo = SinLimite) const override;
    std::unique_ptr<LecturaArchivo> AbreLectura(const std::string& ruta) const override;
    // The temporary file is a hidden entry beside the target
    // (".<name>.memoriaN") while the write is open.
    std::unique_ptr<EscrituraArchivo> AbreEscritura(const std::string& ruta) override;
    // In place, like the real one: never through a link; a path in
    // fallanEscrituras fails with the file as it was.
    bool Añade(const std::string& ruta, std::uint64_t tamaño, const std::uint8_t* datos, std::size_t n) override;

    // Writes in place of these resolved paths fail at their first piece (or
    // at Confirma when none is given): the file stays as it was and the
    // temporary goes.
    std::set<std::string> fallanEscrituras;
    // A medium that keeps no locks: Bloquea always gives nullptr.
    bool sinBloqueos = false;
    // Files (resolved paths) this user may not write: not Escribible, not
    // locked (SinEscritura) and never replaced by a safe write.
    std::set<std::string> sinPermiso;
    // Locked files (resolved paths) whose lock a safe write cannot carry to
    // the new file: Confirma fails (BloqueoNoLlevado), the file as it was.
    std::set<std::string> noLlevanBloqueo;
    // Files (resolved paths) whose safe write finds the disk full at
    // Confirma (FalloEscritura::DiscoLleno), the file as it was.
    std::set<std::string> discoLleno;
    // Every entry removed, in order (resolved places).
    std::vector<std::string> borrados;
    // Most bytes one read delivered: a whole-file read, or one piece of a
    // file opened to be read in pieces (nothing counts a read that failed).
    mutable std::uint64_t mayorLectura = 0;

private:
    class Escritura;
    class Bloqueo;
    struct Nodo {
        TipoEntrada tipo = TipoEntrada::Carpeta;
        std::string datos;    // a file's bytes
        std::string destino;  // a link's target as written
        bool soloLectura = false;
        std::uint64_t bloqueo = 0;  // the lock that holds it, 0 none
    };
    // Absolute path without ".", ".." or repeated "/" (links not resolved).
    std::string Absoluta(const std::string& ruta) const;
    // The path with every link resolved (the last one too when sigueUltimo);
    // "" when a link loops or a folder on the way is missing or a file.
    std::string ResuelveNodos(const std::string& ruta, bool sigueUltimo, bool admiteFaltante = false) const;
    const Nodo* Busca(const std::string& absoluta) const;
    bool PadreEsCarpeta(const std::string& absoluta) const;
    void Pon(const std::string& ruta, Nodo n);

    std::map<std::string, Nodo> nodos_;
    std::string actual_ = "/";
    int temporales_ = 0;
    std::uint64_t bloqueos_ = 0;
    // Alive while this object is: a lock that outlives it touches nothing.
    std::shared_ptr<bool> vivo_ = std::make_shared<bool>(true);
};

// Installs an ArchivosMemoria for the test's lifetime.
class ArchivosDePrueba {
public:
    ArchivosDePrueba() : anterior_(&archivos()) { InstalaArchivos(&a_); }
    ~ArchivosDePrueba() { InstalaArchivos(anterior_); }
    ArchivosMemoria* operator->() { return &a_; }
    ArchivosMemoria& operator*() { return a_; }

private:
    ArchivosMemoria a_;
    Archivos* anterior_;
};

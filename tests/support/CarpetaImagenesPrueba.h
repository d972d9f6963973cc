#pragma once
// An image folder with a picture inside and a secret picture beside it
// (each with its ".geo"), a link inside leading to the secret one, and a
// loader that records every path it is asked for: the hostile image names a
// document may hold, and what the program did with them.
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/documento/cldGElto.h"
#include "tests/support/ImagenMemoria.h"
#include "tests/support/Pruebas.h"

class CarpetaImagenesPrueba : public CargadorImagenes {
public:
    CarpetaImagenesPrueba() {
        std::filesystem::create_directory(raiz / "imagenes");
        for (const char* n : {"imagenes/dentro.bmp", "imagenes/dentro.geo", "secreto.bmp", "secreto.geo"})
            std::ofstream(raiz / n) << "1000,2000\n1200,2100\n";
        std::filesystem::create_symlink(raiz / "secreto.bmp", raiz / "imagenes/enlace.bmp");
        std::filesystem::create_symlink(raiz / "secreto.geo", raiz / "imagenes/enlace.geo");
        InstalaCargadorImagenes(this);
    }
    ~CarpetaImagenesPrueba() override { InstalaCargadorImagenes(nullptr); }

    PtrImagen Carga(const std::string& ruta) override {
        pedidas.push_back(ruta);
        return std::make_shared<ImagenMemoria>(4, 4, 24);
    }
    // The image folder, with its final separator as documents keep it.
    std::string Imagenes() const { return raiz / "imagenes/"; }
    // The picture inside the folder, resolved.
    std::string Dentro() const { return std::filesystem::canonical(raiz / "imagenes/dentro.bmp").string(); }
    // Names that must never reach a file outside the folder.
    std::vector<std::string> Hostiles() const {
        return {"../secreto.bmp", "..\\secreto.bmp", "sub/../../secreto.bmp", raiz / "secreto.bmp", "enlace.bmp"};
    }

    // An image element of code "IMG" naming that picture, 40 units wide.
    static void Elemento(cldGElto& e, const std::string& nombre, double x, double y) {
        e.Tipo(111);
        e.Codigo("IMG");
        e.Imagen = nombre;
        e.X0 = x;
        e.Y0 = y;
        e.Ancho(40);
    }

    CarpetaPrueba raiz;
    std::vector<std::string> pedidas;
};

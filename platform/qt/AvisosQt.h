#pragma once
// Prompts of the running program, as Qt dialogs.
#include <QFileIconProvider>
#include <QPointer>
#include <QWidget>

#include "platform/Avisos.h"

class AvisosQt : public Avisos {
public:
    explicit AvisosQt(QWidget* padre = nullptr) : padre_(padre) {}
    void FijaPadre(QWidget* padre) { padre_ = padre; }
    int Mensaje(const std::string& texto, int botones, const std::string& titulo) override;
    bool Entrada(const std::string& texto, const std::string& titulo, const std::string& defecto,
                 std::string& respuesta) override;
    void Pitido() override;
    std::string AbrirArchivo(DialogoArchivo& d) override;
    std::string GuardarArchivo(DialogoArchivo& d) override;
    bool EligeColor(std::int32_t inicial, std::int32_t& elegido) override;

    // "Desc|*.a;*.b|Todos|*.*" as a Qt name filter list.
    static std::string FiltroQt(const std::string& filtro);

private:
    QWidget* Padre() const;
    QWidget* padre_;
    // The window the last prompt belonged to.
    mutable QPointer<QWidget> ultimo_;
};

// The kinds of entries that the program's file dialogs show, in Spanish:
// "Carpeta", "Unidad", "Archivo SLV" (the extension in capitals), "Archivo".
class TipoArchivoQt : public QFileIconProvider {
public:
    QString type(const QFileInfo& info) const override;
};

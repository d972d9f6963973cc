#pragma once
// The report box on a QTextEdit (not owned): plain text, one font for the
// whole text, appends that cost only what they add.
#include "platform/Informe.h"

class QTextEdit;

class InformeQt : public Informe {
public:
    explicit InformeQt(QTextEdit* caja) : caja_(caja) {}
    std::string Texto() const override;
    void FijaTexto(const std::string& texto) override;
    void AñadeLinea(const std::string& texto) override;
    void Añade(const std::string& texto) override;
    void Limpia() override;
    std::string TextoSeleccionado() const override;
    void IrAlInicio() override;
    void FijaFuente(const FuenteInforme& fuente) override;
    FuenteInforme Fuente() const override { return fuente_; }

private:
    QTextEdit* caja_;
    FuenteInforme fuente_;
    // The last text put in ended in a CR.
    bool finCR_ = false;
};

// The code editor's buttons that open the code-set selection and print the list.
#include "codes/ventanas/frmCodEd.h"
#include "platform/Avisos.h"

void frmCodEd::cmdSelec_Click() { avisos().Pitido(); }
void frmCodEd::cmdImprimir_Click() { avisos().Pitido(); }

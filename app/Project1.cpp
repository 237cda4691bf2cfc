// Project1: the program entry of TARVOSK.
#include "platform/Forms.h"
#include "ui/Unit7.h"

int main(int argc, char** argv) {
    TApplication application(argc, argv);
    application.Initialize();
    application.SetTitle("TARVOSK");
    application.CreateForm(Form7);
    application.Run();
    Form7 = nullptr;
    return 0;
}

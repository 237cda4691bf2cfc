// A printing module whose entry makes nothing, as a broken build of the module could.
class PrintingModule;

extern "C" __attribute__((visibility("default"))) PrintingModule* tarvosk_printing_module_1() {
    return nullptr;
}

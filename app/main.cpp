#include "engine/core/Log.h"

int main() {
    Engine::Log::Info("Apiary");
    return 0;
}

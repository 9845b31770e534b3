#include "engine/log/Log.h"
int main() { engine::Log::Info("heist"); return 0; }

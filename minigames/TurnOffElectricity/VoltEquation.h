#pragma once
// One equation of the tablet: three tile values and the target two of them make.
namespace MiniGame::TurnOffElectricity_Minigame::TurnOffElectricity_Scripts {

class VoltEquation {
public:
    VoltEquation() = default;
    VoltEquation(int volt1, int volt2, int volt3, int answer)
        : Volt_1(volt1), Volt_2(volt2), Volt_3(volt3), Answer(answer) {}

    int Volt_1 = 0;
    int Volt_2 = 0;
    int Volt_3 = 0;
    int Answer = 0;
};

} // namespace MiniGame::TurnOffElectricity_Minigame::TurnOffElectricity_Scripts

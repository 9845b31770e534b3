#pragma once
// Build facts written by the authoring tools at build time; the game only reads them.
namespace QG::Scripts {

class EditorRetrievedData {
public:
    int BuildNumber = -1;
    void SetBuildNumber(int buildNumber) { BuildNumber = buildNumber; }
};

} // namespace QG::Scripts

#pragma once
// Runs a program with an argument list (never through a shell, so no text is ever read as a
// command) and waits for it. SpawnProcessRunner is the real one; tests record the calls.
#include <string>
#include <vector>

namespace platform {

class ProcessRunner {
public:
    virtual ~ProcessRunner() = default;
    // argv[0] is looked up on PATH. The exit code; -1 when the program could not be started.
    virtual int Run(const std::vector<std::string>& argv) = 0;
    // Whether a program of that name is on PATH.
    virtual bool HasProgram(const std::string& name) const = 0;
};

class SpawnProcessRunner final : public ProcessRunner {
public:
    // Its output goes nowhere; the game's log names failures.
    int Run(const std::vector<std::string>& argv) override;
    bool HasProgram(const std::string& name) const override;
};

}  // namespace platform

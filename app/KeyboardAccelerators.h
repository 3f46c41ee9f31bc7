#pragma once
// The keyboard-accelerators object: describes the program's shortcut contexts to OrvexACC, with their texts from
// the string table and their default keys from the accelerator resources, installs them for the main window
// and selects context 0. The application makes it once the main frame exists.
#include <memory>
#include <vector>

class CWnd;

namespace OrvexACC {
class ContextDef;
}

class KeyboardAccelerators {
public:
    virtual ~KeyboardAccelerators() = default;
    // Builds and installs the contexts; mainAccelResId holds the main window's default keys (the program
    // passes 1).
    virtual void Init(int mainAccelResId) = 0;
};

// Context ids: the program's three, the background cutter's and the photo editor's, then the one reserved for the
// print module, which installs nothing until it exists.
enum AcceleratorContext : int {
    kMenusAndToolbarsContext = 0,
    kTextEditingContext = 1,
    kNodeEditingContext = 2,
    kCropContext = 3,
    kPhotoEditingContext = 4,
    kPrintStudioContext = 5,
    kPrintContext = 5,
};

class MivoKeyboardAccelerators : public KeyboardAccelerators {
public:
    // mainWnd: the window the keys' commands go to (the application's main window).
    explicit MivoKeyboardAccelerators(CWnd* mainWnd);
    ~MivoKeyboardAccelerators() override;
    MivoKeyboardAccelerators(const MivoKeyboardAccelerators&) = delete;
    MivoKeyboardAccelerators& operator=(const MivoKeyboardAccelerators&) = delete;

    void Init(int mainAccelResId) override;

    // The installed contexts, in order (0 to 4).
    const std::vector<std::unique_ptr<OrvexACC::ContextDef>>& GetContexts() const { return m_contexts; }

private:
    CWnd* m_mainWnd;
    std::vector<std::unique_ptr<OrvexACC::ContextDef>> m_contexts;
};

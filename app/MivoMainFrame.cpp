#include "app/MivoMainFrame.h"

MivoMainFrame::MivoMainFrame() = default;

MivoMainFrame::~MivoMainFrame() = default;

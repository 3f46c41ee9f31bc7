#include "app/MivoApplication.h"

MivoApplication::MivoApplication() = default;

MivoApplication::~MivoApplication() = default;

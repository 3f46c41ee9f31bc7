#pragma once
// MakeAndDoProjects: the ready-made projects of the start-up screen's Make & Do, each a whole project built from
// the shipped papers, embellishments and frames, with a help page that says how it is made; written into the
// installation's Make & Do folder with its page-type index.
class QString;

namespace MakeAndDoProjects {

// Writes the folder afresh; false (with the reason on the error stream) when something could not be written.
bool Write(const QString& folder);

} // namespace MakeAndDoProjects

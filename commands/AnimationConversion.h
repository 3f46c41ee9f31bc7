#pragma once
// Turning a project into an animation in place: a stop-frame one (every spread a frame) or a key-frame one
// (every spread a frame, with a key camera over the first frame's pages that runs through all frames). Neither
// is undoable: the conversion edits the project directly and the undo list is emptied. The project forgets its
// file, so a later save does not write the animation over the project it came from.
class CVantilDoc;

namespace AnimationConversion {

// Whether the conversion can run to its end: checked before anything changes.
bool CanConvertToKeyframe(const CVantilDoc& document);
bool CanConvertToStopframe(const CVantilDoc& document);
// False, with the project as it was, when the check above fails.
bool ConvertToKeyframeAnimation(CVantilDoc& document);
bool ConvertToStopframeAnimation(CVantilDoc& document);

} // namespace AnimationConversion

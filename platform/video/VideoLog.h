#pragma once
// FFmpeg's libraries print their complaints about damaged input on standard error; the program reports failures
// itself, so only fatal ones are let through. Safe to call from any thread, any number of times.
void OCQuietVideoLog();

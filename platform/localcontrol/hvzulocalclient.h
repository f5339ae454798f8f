#pragma once

// Hand-over from a second start of the client to the running one. Called in this order:
// Init opens the channel to the running client's "hvzu_ipc_server", PHCommand delivers the
// text as an IPC_COMMAND packet and waits until it has been written, Term closes the channel.
// Each call blocks for at most a short time-out; none fails loudly, since the second start
// ends whatever happens.
bool HVZULocalClient_Init();
// `text` may be null with `length` 0 (a start without arguments): an empty command goes over.
// The command field holds 256 bytes; longer texts are cut to it.
bool HVZULocalClient_PHCommand(const char* text, int length);
void HVZULocalClient_Term();

// Needs a function that nuxhost does not have, so it cannot be linked.

extern "C" void FunctionThatNuxhostLacks();

extern "C" void _prolog()
{
    FunctionThatNuxhostLacks();
}

/*
 * Runs runBankCommand through runPictureTool and returns its result as exit status.
 */
#include "BankCommand.h"
#include "PictureToolMain.h"

int main (int argc, char* argv[])
{
    return vellicor::render::runPictureTool (argc, argv, &vellicor::render::runBankCommand);
}

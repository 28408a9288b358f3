@echo off
rem Makes the demo universe of Cat's-Claw in the folder demo beside this
rem file: the jump-vector table catsclaw.dat and a synthetic universe
rem (xyplan.dat, planet.nm), made by the two data tools.
setlocal
set "here=%~dp0"
set "demo=%here%demo"
if not exist "%demo%" mkdir "%demo%"
if not exist "%demo%" exit /b 1
"%here%catsclaw-table.exe" "%demo%\catsclaw.dat"
if errorlevel 1 exit /b 1
"%here%catsclaw-universe.exe" --out "%demo%"
if errorlevel 1 exit /b 1
echo The demo universe is in %demo%
echo Start Cat's-Claw there:  cd /d "%demo%"  and then  ..\catsclaw.exe

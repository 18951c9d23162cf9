# The one place that holds the program's name and version data. The About box,
# the Linux desktop files and the Windows version resource are generated from it.
set(ZURUVAR_VERSION 3.1.0.1)
set(ZURUVAR_VERSION_TEXT "3.01.0001")
set(ZURUVAR_TITLE "Zuruvar")
set(ZURUVAR_COMPANY "Zudeviv's Programs")
set(ZURUVAR_DESCRIPTION "Zuruvar")
set(ZURUVAR_COMMENT "Cuenta cuantos caracteres y otros valores escribes.")

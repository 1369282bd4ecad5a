// Scene assembly lands here.

if (@@trancount = 0) begin transaction
go

setuser
go

use [synthetic]
go

setuser
go


sp_dropextendedproperty 
  @name = N'MS_Description',
  @level0type = N'USER', @level0name = N'dbo',
  @level1type = N'TABLE', @level1name = N'Tbl00040',
  @level2type = N'COLUMN', @level2name = N'note'
go

sp_dropextendedproperty 
  @name = N'MS_Description',
  @level0type = N'USER', @level0name = N'sales',
  @level1type = N'TABLE', @level1name = N'Tbl00040',
  @level2type = N'COLUMN', @level2name = N'note'
go

sp_dropextendedproperty 
  @name = N'MS_Description',
  @level0type = N'USER', @level0name = N'dbo',
  @level1type = N'TABLE', @level1name = N'Tbl00043',
  @level2type = N'COLUMN', @level2name = N'note'
go

sp_dropextendedproperty 
  @name = N'MS_Description',
  @level0type = N'USER', @level0name = N'sales',
  @level1type = N'TABLE', @level1name = N'Tbl00043',
  @level2type = N'COLUMN', @level2name = N'note'
go

sp_dropextendedproperty 
  @name = N'MS_Description',
  @level0type = N'USER', @level0name = N'dbo',
  @level1type = N'TABLE', @level1name = N'Tbl00046',
  @level2type = N'COLUMN', @level2name = N'note'
go

sp_dropextendedproperty 
  @name = N'MS_Description',
  @level0type = N'USER', @level0name = N'sales',
  @level1type = N'TABLE', @level1name = N'Tbl00046',
  @level2type = N'COLUMN', @level2name = N'note'
go

sp_dropextendedproperty 
  @name = N'MS_Description',
  @level0type = N'USER', @level0name = N'dbo',
  @level1type = N'TABLE', @level1name = N'Tbl00049',
  @level2type = N'COLUMN', @level2name = N'note'
go

sp_dropextendedproperty 
  @name = N'MS_Description',
  @level0type = N'USER', @level0name = N'sales',
  @level1type = N'TABLE', @level1name = N'Tbl00049',
  @level2type = N'COLUMN', @level2name = N'note'
go

sp_dropextendedproperty 
  @name = N'MS_Description',
  @level0type = N'USER', @level0name = N'dbo',
  @level1type = N'TABLE', @level1name = N'Tbl00052',
  @level2type = N'COLUMN', @level2name = N'note'
go

sp_dropextendedproperty 
  @name = N'MS_Description',
  @level0type = N'USER', @level0name = N'sales',
  @level1type = N'TABLE', @level1name = N'Tbl00052',
  @level2type = N'COLUMN', @level2name = N'note'
go

sp_dropextendedproperty 
  @name = N'MS_Description',
  @level0type = N'USER', @level0name = N'dbo',
  @level1type = N'TABLE', @level1name = N'Tbl00055',
  @level2type = N'COLUMN', @level2name = N'note'
go

sp_dropextendedproperty 
  @name = N'MS_Description',
  @level0type = N'USER', @level0name = N'sales',
  @level1type = N'TABLE', @level1name = N'Tbl00055',
  @level2type = N'COLUMN', @level2name = N'note'
go

sp_dropextendedproperty 
  @name = N'MS_Description',
  @level0type = N'USER', @level0name = N'dbo',
  @level1type = N'TABLE', @level1name = N'Tbl00058',
  @level2type = N'COLUMN', @level2name = N'note'
go

sp_dropextendedproperty 
  @name = N'MS_Description',
  @level0type = N'USER', @level0name = N'sales',
  @level1type = N'TABLE', @level1name = N'Tbl00058',
  @level2type = N'COLUMN', @level2name = N'note'
go

sp_dropextendedproperty 
  @name = N'MS_Description',
  @level0type = N'USER', @level0name = N'dbo',
  @level1type = N'TABLE', @level1name = N'Tbl00068',
  @level2type = N'COLUMN', @level2name = N'note'
go

sp_dropextendedproperty 
  @name = N'MS_Description',
  @level0type = N'USER', @level0name = N'sales',
  @level1type = N'TABLE', @level1name = N'Tbl00068',
  @level2type = N'COLUMN', @level2name = N'note'
go

sp_dropextendedproperty 
  @name = N'MS_Description',
  @level0type = N'USER', @level0name = N'dbo',
  @level1type = N'TABLE', @level1name = N'Tbl00071',
  @level2type = N'COLUMN', @level2name = N'note'
go

sp_dropextendedproperty 
  @name = N'MS_Description',
  @level0type = N'USER', @level0name = N'sales',
  @level1type = N'TABLE', @level1name = N'Tbl00071',
  @level2type = N'COLUMN', @level2name = N'note'
go

sp_dropextendedproperty 
  @name = N'MS_Description',
  @level0type = N'USER', @level0name = N'dbo',
  @level1type = N'TABLE', @level1name = N'Tbl00074',
  @level2type = N'COLUMN', @level2name = N'note'
go

sp_dropextendedproperty 
  @name = N'MS_Description',
  @level0type = N'USER', @level0name = N'sales',
  @level1type = N'TABLE', @level1name = N'Tbl00074',
  @level2type = N'COLUMN', @level2name = N'note'
go

sp_dropextendedproperty 
  @name = N'MS_Description',
  @level0type = N'USER', @level0name = N'dbo',
  @level1type = N'TABLE', @level1name = N'Tbl00113',
  @level2type = N'COLUMN', @level2name = N'note'
go

sp_dropextendedproperty 
  @name = N'MS_Description',
  @level0type = N'USER', @level0name = N'sales',
  @level1type = N'TABLE', @level1name = N'Tbl00113',
  @level2type = N'COLUMN', @level2name = N'note'
go

sp_dropextendedproperty 
  @name = N'MS_Description',
  @level0type = N'USER', @level0name = N'dbo',
  @level1type = N'TABLE', @level1name = N'Tbl00116',
  @level2type = N'COLUMN', @level2name = N'note'
go

sp_dropextendedproperty 
  @name = N'MS_Description',
  @level0type = N'USER', @level0name = N'sales',
  @level1type = N'TABLE', @level1name = N'Tbl00116',
  @level2type = N'COLUMN', @level2name = N'note'
go

sp_dropextendedproperty 
  @name = N'MS_Description',
  @level0type = N'USER', @level0name = N'dbo',
  @level1type = N'TABLE', @level1name = N'Tbl00040',
  @level2type = NULL, @level2name = NULL
go

sp_dropextendedproperty 
  @name = N'MS_Description',
  @level0type = N'USER', @level0name = N'sales',
  @level1type = N'TABLE', @level1name = N'Tbl00040',
  @level2type = NULL, @level2name = NULL
go

sp_dropextendedproperty 
  @name = N'MS_Description',
  @level0type = N'USER', @level0name = N'dbo',
  @level1type = N'TABLE', @level1name = N'Tbl00043',
  @level2type = NULL, @level2name = NULL
go

sp_dropextendedproperty 
  @name = N'MS_Description',
  @level0type = N'USER', @level0name = N'sales',
  @level1type = N'TABLE', @level1name = N'Tbl00043',
  @level2type = NULL, @level2name = NULL
go

sp_dropextendedproperty 
  @name = N'MS_Description',
  @level0type = N'USER', @level0name = N'dbo',
  @level1type = N'TABLE', @level1name = N'Tbl00046',
  @level2type = NULL, @level2name = NULL
go

sp_dropextendedproperty 
  @name = N'MS_Description',
  @level0type = N'USER', @level0name = N'sales',
  @level1type = N'TABLE', @level1name = N'Tbl00046',
  @level2type = NULL, @level2name = NULL
go

sp_dropextendedproperty 
  @name = N'MS_Description',
  @level0type = N'USER', @level0name = N'dbo',
  @level1type = N'TABLE', @level1name = N'Tbl00049',
  @level2type = NULL, @level2name = NULL
go

sp_dropextendedproperty 
  @name = N'MS_Description',
  @level0type = N'USER', @level0name = N'sales',
  @level1type = N'TABLE', @level1name = N'Tbl00049',
  @level2type = NULL, @level2name = NULL
go

sp_dropextendedproperty 
  @name = N'MS_Description',
  @level0type = N'USER', @level0name = N'dbo',
  @level1type = N'TABLE', @level1name = N'Tbl00052',
  @level2type = NULL, @level2name = NULL
go

sp_dropextendedproperty 
  @name = N'MS_Description',
  @level0type = N'USER', @level0name = N'sales',
  @level1type = N'TABLE', @level1name = N'Tbl00052',
  @level2type = NULL, @level2name = NULL
go

sp_dropextendedproperty 
  @name = N'MS_Description',
  @level0type = N'USER', @level0name = N'dbo',
  @level1type = N'TABLE', @level1name = N'Tbl00055',
  @level2type = NULL, @level2name = NULL
go

sp_dropextendedproperty 
  @name = N'MS_Description',
  @level0type = N'USER', @level0name = N'sales',
  @level1type = N'TABLE', @level1name = N'Tbl00055',
  @level2type = NULL, @level2name = NULL
go

sp_dropextendedproperty 
  @name = N'MS_Description',
  @level0type = N'USER', @level0name = N'dbo',
  @level1type = N'TABLE', @level1name = N'Tbl00058',
  @level2type = NULL, @level2name = NULL
go

sp_dropextendedproperty 
  @name = N'MS_Description',
  @level0type = N'USER', @level0name = N'sales',
  @level1type = N'TABLE', @level1name = N'Tbl00058',
  @level2type = NULL, @level2name = NULL
go

sp_dropextendedproperty 
  @name = N'MS_Description',
  @level0type = N'USER', @level0name = N'dbo',
  @level1type = N'TABLE', @level1name = N'Tbl00068',
  @level2type = NULL, @level2name = NULL
go

sp_dropextendedproperty 
  @name = N'MS_Description',
  @level0type = N'USER', @level0name = N'sales',
  @level1type = N'TABLE', @level1name = N'Tbl00068',
  @level2type = NULL, @level2name = NULL
go

sp_dropextendedproperty 
  @name = N'MS_Description',
  @level0type = N'USER', @level0name = N'dbo',
  @level1type = N'TABLE', @level1name = N'Tbl00071',
  @level2type = NULL, @level2name = NULL
go

sp_dropextendedproperty 
  @name = N'MS_Description',
  @level0type = N'USER', @level0name = N'sales',
  @level1type = N'TABLE', @level1name = N'Tbl00071',
  @level2type = NULL, @level2name = NULL
go

sp_dropextendedproperty 
  @name = N'MS_Description',
  @level0type = N'USER', @level0name = N'dbo',
  @level1type = N'TABLE', @level1name = N'Tbl00074',
  @level2type = NULL, @level2name = NULL
go

sp_dropextendedproperty 
  @name = N'MS_Description',
  @level0type = N'USER', @level0name = N'sales',
  @level1type = N'TABLE', @level1name = N'Tbl00074',
  @level2type = NULL, @level2name = NULL
go

sp_dropextendedproperty 
  @name = N'MS_Description',
  @level0type = N'USER', @level0name = N'dbo',
  @level1type = N'TABLE', @level1name = N'Tbl00113',
  @level2type = NULL, @level2name = NULL
go

sp_dropextendedproperty 
  @name = N'MS_Description',
  @level0type = N'USER', @level0name = N'sales',
  @level1type = N'TABLE', @level1name = N'Tbl00113',
  @level2type = NULL, @level2name = NULL
go

sp_dropextendedproperty 
  @name = N'MS_Description',
  @level0type = N'USER', @level0name = N'dbo',
  @level1type = N'TABLE', @level1name = N'Tbl00116',
  @level2type = NULL, @level2name = NULL
go

sp_dropextendedproperty 
  @name = N'MS_Description',
  @level0type = N'USER', @level0name = N'sales',
  @level1type = N'TABLE', @level1name = N'Tbl00116',
  @level2type = NULL, @level2name = NULL
go

sp_dropextendedproperty 
  @name = N'MS_Description',
  @level0type = N'USER', @level0name = N'dbo',
  @level1type = N'TABLE', @level1name = N'Tbl00016',
  @level2type = N'COLUMN', @level2name = N'note'
go

sp_dropextendedproperty 
  @name = N'MS_Description',
  @level0type = N'USER', @level0name = N'sales',
  @level1type = N'TABLE', @level1name = N'Tbl00016',
  @level2type = N'COLUMN', @level2name = N'note'
go

sp_dropextendedproperty 
  @name = N'MS_Description',
  @level0type = N'USER', @level0name = N'dbo',
  @level1type = N'TABLE', @level1name = N'Tbl00019',
  @level2type = N'COLUMN', @level2name = N'note'
go

sp_dropextendedproperty 
  @name = N'MS_Description',
  @level0type = N'USER', @level0name = N'sales',
  @level1type = N'TABLE', @level1name = N'Tbl00019',
  @level2type = N'COLUMN', @level2name = N'note'
go

sp_dropextendedproperty 
  @name = N'MS_Description',
  @level0type = N'USER', @level0name = N'dbo',
  @level1type = N'TABLE', @level1name = N'Tbl00022',
  @level2type = N'COLUMN', @level2name = N'note'
go

sp_dropextendedproperty 
  @name = N'MS_Description',
  @level0type = N'USER', @level0name = N'sales',
  @level1type = N'TABLE', @level1name = N'Tbl00022',
  @level2type = N'COLUMN', @level2name = N'note'
go

sp_dropextendedproperty 
  @name = N'MS_Description',
  @level0type = N'USER', @level0name = N'dbo',
  @level1type = N'TABLE', @level1name = N'Tbl00025',
  @level2type = N'COLUMN', @level2name = N'note'
go

sp_dropextendedproperty 
  @name = N'MS_Description',
  @level0type = N'USER', @level0name = N'sales',
  @level1type = N'TABLE', @level1name = N'Tbl00025',
  @level2type = N'COLUMN', @level2name = N'note'
go

sp_dropextendedproperty 
  @name = N'MS_Description',
  @level0type = N'USER', @level0name = N'dbo',
  @level1type = N'TABLE', @level1name = N'Tbl00032',
  @level2type = N'COLUMN', @level2name = N'note'
go

sp_dropextendedproperty 
  @name = N'MS_Description',
  @level0type = N'USER', @level0name = N'sales',
  @level1type = N'TABLE', @level1name = N'Tbl00032',
  @level2type = N'COLUMN', @level2name = N'note'
go

sp_dropextendedproperty 
  @name = N'MS_Description',
  @level0type = N'USER', @level0name = N'dbo',
  @level1type = N'TABLE', @level1name = N'Tbl00036',
  @level2type = N'COLUMN', @level2name = N'note'
go

sp_dropextendedproperty 
  @name = N'MS_Description',
  @level0type = N'USER', @level0name = N'sales',
  @level1type = N'TABLE', @level1name = N'Tbl00036',
  @level2type = N'COLUMN', @level2name = N'note'
go

sp_dropextendedproperty 
  @name = N'MS_Description',
  @level0type = N'USER', @level0name = N'dbo',
  @level1type = N'TABLE', @level1name = N'Tbl00062',
  @level2type = N'COLUMN', @level2name = N'note'
go

sp_dropextendedproperty 
  @name = N'MS_Description',
  @level0type = N'USER', @level0name = N'sales',
  @level1type = N'TABLE', @level1name = N'Tbl00062',
  @level2type = N'COLUMN', @level2name = N'note'
go

sp_dropextendedproperty 
  @name = N'MS_Description',
  @level0type = N'USER', @level0name = N'dbo',
  @level1type = N'TABLE', @level1name = N'Tbl00065',
  @level2type = N'COLUMN', @level2name = N'note'
go

sp_dropextendedproperty 
  @name = N'MS_Description',
  @level0type = N'USER', @level0name = N'sales',
  @level1type = N'TABLE', @level1name = N'Tbl00065',
  @level2type = N'COLUMN', @level2name = N'note'
go

sp_dropextendedproperty 
  @name = N'MS_Description',
  @level0type = N'USER', @level0name = N'dbo',
  @level1type = N'TABLE', @level1name = N'Tbl00078',
  @level2type = N'COLUMN', @level2name = N'note'
go

sp_dropextendedproperty 
  @name = N'MS_Description',
  @level0type = N'USER', @level0name = N'sales',
  @level1type = N'TABLE', @level1name = N'Tbl00078',
  @level2type = N'COLUMN', @level2name = N'note'
go

sp_dropextendedproperty 
  @name = N'MS_Description',
  @level0type = N'USER', @level0name = N'dbo',
  @level1type = N'TABLE', @level1name = N'Tbl00081',
  @level2type = N'COLUMN', @level2name = N'note'
go

sp_dropextendedproperty 
  @name = N'MS_Description',
  @level0type = N'USER', @level0name = N'sales',
  @level1type = N'TABLE', @level1name = N'Tbl00081',
  @level2type = N'COLUMN', @level2name = N'note'
go

sp_dropextendedproperty 
  @name = N'MS_Description',
  @level0type = N'USER', @level0name = N'dbo',
  @level1type = N'TABLE', @level1name = N'Tbl00084',
  @level2type = N'COLUMN', @level2name = N'note'
go

sp_dropextendedproperty 
  @name = N'MS_Description',
  @level0type = N'USER', @level0name = N'sales',
  @level1type = N'TABLE', @level1name = N'Tbl00084',
  @level2type = N'COLUMN', @level2name = N'note'
go

sp_dropextendedproperty 
  @name = N'MS_Description',
  @level0type = N'USER', @level0name = N'dbo',
  @level1type = N'TABLE', @level1name = N'Tbl00087',
  @level2type = N'COLUMN', @level2name = N'note'
go

sp_dropextendedproperty 
  @name = N'MS_Description',
  @level0type = N'USER', @level0name = N'sales',
  @level1type = N'TABLE', @level1name = N'Tbl00087',
  @level2type = N'COLUMN', @level2name = N'note'
go

sp_dropextendedproperty 
  @name = N'MS_Description',
  @level0type = N'USER', @level0name = N'dbo',
  @level1type = N'TABLE', @level1name = N'Tbl00090',
  @level2type = N'COLUMN', @level2name = N'note'
go

sp_dropextendedproperty 
  @name = N'MS_Description',
  @level0type = N'USER', @level0name = N'sales',
  @level1type = N'TABLE', @level1name = N'Tbl00090',
  @level2type = N'COLUMN', @level2name = N'note'
go

sp_dropextendedproperty 
  @name = N'MS_Description',
  @level0type = N'USER', @level0name = N'dbo',
  @level1type = N'TABLE', @level1name = N'Tbl00093',
  @level2type = N'COLUMN', @level2name = N'note'
go

sp_dropextendedproperty 
  @name = N'MS_Description',
  @level0type = N'USER', @level0name = N'sales',
  @level1type = N'TABLE', @level1name = N'Tbl00093',
  @level2type = N'COLUMN', @level2name = N'note'
go

sp_dropextendedproperty 
  @name = N'MS_Description',
  @level0type = N'USER', @level0name = N'dbo',
  @level1type = N'TABLE', @level1name = N'Tbl00097',
  @level2type = N'COLUMN', @level2name = N'note'
go

sp_dropextendedproperty 
  @name = N'MS_Description',
  @level0type = N'USER', @level0name = N'sales',
  @level1type = N'TABLE', @level1name = N'Tbl00097',
  @level2type = N'COLUMN', @level2name = N'note'
go

sp_dropextendedproperty 
  @name = N'MS_Description',
  @level0type = N'USER', @level0name = N'dbo',
  @level1type = N'TABLE', @level1name = N'Tbl00100',
  @level2type = N'COLUMN', @level2name = N'note'
go

sp_dropextendedproperty 
  @name = N'MS_Description',
  @level0type = N'USER', @level0name = N'sales',
  @level1type = N'TABLE', @level1name = N'Tbl00100',
  @level2type = N'COLUMN', @level2name = N'note'
go

sp_dropextendedproperty 
  @name = N'MS_Description',
  @level0type = N'USER', @level0name = N'dbo',
  @level1type = N'TABLE', @level1name = N'Tbl00103',
  @level2type = N'COLUMN', @level2name = N'note'
go

sp_dropextendedproperty 
  @name = N'MS_Description',
  @level0type = N'USER', @level0name = N'sales',
  @level1type = N'TABLE', @level1name = N'Tbl00103',
  @level2type = N'COLUMN', @level2name = N'note'
go

sp_dropextendedproperty 
  @name = N'MS_Description',
  @level0type = N'USER', @level0name = N'dbo',
  @level1type = N'TABLE', @level1name = N'Tbl00106',
  @level2type = N'COLUMN', @level2name = N'note'
go

sp_dropextendedproperty 
  @name = N'MS_Description',
  @level0type = N'USER', @level0name = N'sales',
  @level1type = N'TABLE', @level1name = N'Tbl00106',
  @level2type = N'COLUMN', @level2name = N'note'
go

sp_dropextendedproperty 
  @name = N'MS_Description',
  @level0type = N'USER', @level0name = N'dbo',
  @level1type = N'TABLE', @level1name = N'Tbl00109',
  @level2type = N'COLUMN', @level2name = N'note'
go

sp_dropextendedproperty 
  @name = N'MS_Description',
  @level0type = N'USER', @level0name = N'sales',
  @level1type = N'TABLE', @level1name = N'Tbl00109',
  @level2type = N'COLUMN', @level2name = N'note'
go

sp_dropextendedproperty 
  @name = N'MS_Description',
  @level0type = N'USER', @level0name = N'dbo',
  @level1type = N'TABLE', @level1name = N'Tbl00119',
  @level2type = N'COLUMN', @level2name = N'note'
go

sp_dropextendedproperty 
  @name = N'MS_Description',
  @level0type = N'USER', @level0name = N'sales',
  @level1type = N'TABLE', @level1name = N'Tbl00119',
  @level2type = N'COLUMN', @level2name = N'note'
go

sp_dropextendedproperty 
  @name = N'MS_Description',
  @level0type = N'USER', @level0name = N'dbo',
  @level1type = N'TABLE', @level1name = N'Tbl00016',
  @level2type = NULL, @level2name = NULL
go

sp_dropextendedproperty 
  @name = N'MS_Description',
  @level0type = N'USER', @level0name = N'sales',
  @level1type = N'TABLE', @level1name = N'Tbl00016',
  @level2type = NULL, @level2name = NULL
go

sp_dropextendedproperty 
  @name = N'MS_Description',
  @level0type = N'USER', @level0name = N'dbo',
  @level1type = N'TABLE', @level1name = N'Tbl00019',
  @level2type = NULL, @level2name = NULL
go

sp_dropextendedproperty 
  @name = N'MS_Description',
  @level0type = N'USER', @level0name = N'sales',
  @level1type = N'TABLE', @level1name = N'Tbl00019',
  @level2type = NULL, @level2name = NULL
go

sp_dropextendedproperty 
  @name = N'MS_Description',
  @level0type = N'USER', @level0name = N'dbo',
  @level1type = N'TABLE', @level1name = N'Tbl00022',
  @level2type = NULL, @level2name = NULL
go

sp_dropextendedproperty 
  @name = N'MS_Description',
  @level0type = N'USER', @level0name = N'sales',
  @level1type = N'TABLE', @level1name = N'Tbl00022',
  @level2type = NULL, @level2name = NULL
go

sp_dropextendedproperty 
  @name = N'MS_Description',
  @level0type = N'USER', @level0name = N'dbo',
  @level1type = N'TABLE', @level1name = N'Tbl00025',
  @level2type = NULL, @level2name = NULL
go

sp_dropextendedproperty 
  @name = N'MS_Description',
  @level0type = N'USER', @level0name = N'sales',
  @level1type = N'TABLE', @level1name = N'Tbl00025',
  @level2type = NULL, @level2name = NULL
go

sp_dropextendedproperty 
  @name = N'MS_Description',
  @level0type = N'USER', @level0name = N'dbo',
  @level1type = N'TABLE', @level1name = N'Tbl00032',
  @level2type = NULL, @level2name = NULL
go

sp_dropextendedproperty 
  @name = N'MS_Description',
  @level0type = N'USER', @level0name = N'sales',
  @level1type = N'TABLE', @level1name = N'Tbl00032',
  @level2type = NULL, @level2name = NULL
go

sp_dropextendedproperty 
  @name = N'MS_Description',
  @level0type = N'USER', @level0name = N'dbo',
  @level1type = N'TABLE', @level1name = N'Tbl00036',
  @level2type = NULL, @level2name = NULL
go

sp_dropextendedproperty 
  @name = N'MS_Description',
  @level0type = N'USER', @level0name = N'sales',
  @level1type = N'TABLE', @level1name = N'Tbl00036',
  @level2type = NULL, @level2name = NULL
go

sp_dropextendedproperty 
  @name = N'MS_Description',
  @level0type = N'USER', @level0name = N'dbo',
  @level1type = N'TABLE', @level1name = N'Tbl00062',
  @level2type = NULL, @level2name = NULL
go

sp_dropextendedproperty 
  @name = N'MS_Description',
  @level0type = N'USER', @level0name = N'sales',
  @level1type = N'TABLE', @level1name = N'Tbl00062',
  @level2type = NULL, @level2name = NULL
go

sp_dropextendedproperty 
  @name = N'MS_Description',
  @level0type = N'USER', @level0name = N'dbo',
  @level1type = N'TABLE', @level1name = N'Tbl00065',
  @level2type = NULL, @level2name = NULL
go

sp_dropextendedproperty 
  @name = N'MS_Description',
  @level0type = N'USER', @level0name = N'sales',
  @level1type = N'TABLE', @level1name = N'Tbl00065',
  @level2type = NULL, @level2name = NULL
go

sp_dropextendedproperty 
  @name = N'MS_Description',
  @level0type = N'USER', @level0name = N'dbo',
  @level1type = N'TABLE', @level1name = N'Tbl00078',
  @level2type = NULL, @level2name = NULL
go

sp_dropextendedproperty 
  @name = N'MS_Description',
  @level0type = N'USER', @level0name = N'sales',
  @level1type = N'TABLE', @level1name = N'Tbl00078',
  @level2type = NULL, @level2name = NULL
go

sp_dropextendedproperty 
  @name = N'MS_Description',
  @level0type = N'USER', @level0name = N'dbo',
  @level1type = N'TABLE', @level1name = N'Tbl00081',
  @level2type = NULL, @level2name = NULL
go

sp_dropextendedproperty 
  @name = N'MS_Description',
  @level0type = N'USER', @level0name = N'sales',
  @level1type = N'TABLE', @level1name = N'Tbl00081',
  @level2type = NULL, @level2name = NULL
go

sp_dropextendedproperty 
  @name = N'MS_Description',
  @level0type = N'USER', @level0name = N'dbo',
  @level1type = N'TABLE', @level1name = N'Tbl00084',
  @level2type = NULL, @level2name = NULL
go

sp_dropextendedproperty 
  @name = N'MS_Description',
  @level0type = N'USER', @level0name = N'sales',
  @level1type = N'TABLE', @level1name = N'Tbl00084',
  @level2type = NULL, @level2name = NULL
go

sp_dropextendedproperty 
  @name = N'MS_Description',
  @level0type = N'USER', @level0name = N'dbo',
  @level1type = N'TABLE', @level1name = N'Tbl00087',
  @level2type = NULL, @level2name = NULL
go

sp_dropextendedproperty 
  @name = N'MS_Description',
  @level0type = N'USER', @level0name = N'sales',
  @level1type = N'TABLE', @level1name = N'Tbl00087',
  @level2type = NULL, @level2name = NULL
go

sp_dropextendedproperty 
  @name = N'MS_Description',
  @level0type = N'USER', @level0name = N'dbo',
  @level1type = N'TABLE', @level1name = N'Tbl00090',
  @level2type = NULL, @level2name = NULL
go

sp_dropextendedproperty 
  @name = N'MS_Description',
  @level0type = N'USER', @level0name = N'sales',
  @level1type = N'TABLE', @level1name = N'Tbl00090',
  @level2type = NULL, @level2name = NULL
go

sp_dropextendedproperty 
  @name = N'MS_Description',
  @level0type = N'USER', @level0name = N'dbo',
  @level1type = N'TABLE', @level1name = N'Tbl00093',
  @level2type = NULL, @level2name = NULL
go

sp_dropextendedproperty 
  @name = N'MS_Description',
  @level0type = N'USER', @level0name = N'sales',
  @level1type = N'TABLE', @level1name = N'Tbl00093',
  @level2type = NULL, @level2name = NULL
go

sp_dropextendedproperty 
  @name = N'MS_Description',
  @level0type = N'USER', @level0name = N'dbo',
  @level1type = N'TABLE', @level1name = N'Tbl00097',
  @level2type = NULL, @level2name = NULL
go

sp_dropextendedproperty 
  @name = N'MS_Description',
  @level0type = N'USER', @level0name = N'sales',
  @level1type = N'TABLE', @level1name = N'Tbl00097',
  @level2type = NULL, @level2name = NULL
go

sp_dropextendedproperty 
  @name = N'MS_Description',
  @level0type = N'USER', @level0name = N'dbo',
  @level1type = N'TABLE', @level1name = N'Tbl00100',
  @level2type = NULL, @level2name = NULL
go

sp_dropextendedproperty 
  @name = N'MS_Description',
  @level0type = N'USER', @level0name = N'sales',
  @level1type = N'TABLE', @level1name = N'Tbl00100',
  @level2type = NULL, @level2name = NULL
go

sp_dropextendedproperty 
  @name = N'MS_Description',
  @level0type = N'USER', @level0name = N'dbo',
  @level1type = N'TABLE', @level1name = N'Tbl00103',
  @level2type = NULL, @level2name = NULL
go

sp_dropextendedproperty 
  @name = N'MS_Description',
  @level0type = N'USER', @level0name = N'sales',
  @level1type = N'TABLE', @level1name = N'Tbl00103',
  @level2type = NULL, @level2name = NULL
go

sp_dropextendedproperty 
  @name = N'MS_Description',
  @level0type = N'USER', @level0name = N'dbo',
  @level1type = N'TABLE', @level1name = N'Tbl00106',
  @level2type = NULL, @level2name = NULL
go

sp_dropextendedproperty 
  @name = N'MS_Description',
  @level0type = N'USER', @level0name = N'sales',
  @level1type = N'TABLE', @level1name = N'Tbl00106',
  @level2type = NULL, @level2name = NULL
go

sp_dropextendedproperty 
  @name = N'MS_Description',
  @level0type = N'USER', @level0name = N'dbo',
  @level1type = N'TABLE', @level1name = N'Tbl00109',
  @level2type = NULL, @level2name = NULL
go

sp_dropextendedproperty 
  @name = N'MS_Description',
  @level0type = N'USER', @level0name = N'sales',
  @level1type = N'TABLE', @level1name = N'Tbl00109',
  @level2type = NULL, @level2name = NULL
go

sp_dropextendedproperty 
  @name = N'MS_Description',
  @level0type = N'USER', @level0name = N'dbo',
  @level1type = N'TABLE', @level1name = N'Tbl00119',
  @level2type = NULL, @level2name = NULL
go

sp_dropextendedproperty 
  @name = N'MS_Description',
  @level0type = N'USER', @level0name = N'sales',
  @level1type = N'TABLE', @level1name = N'Tbl00119',
  @level2type = NULL, @level2name = NULL
go

alter table [dbo].[Tbl00027]
  drop constraint [FK_Tbl00027_parent]
go

alter table [dbo].[Tbl00065]
  drop constraint [FK_Tbl00065_parent]
go

alter table [dbo].[Tbl00081]
  drop constraint [FK_Tbl00081_parent]
go

alter table [dbo].[Tbl00083]
  drop constraint [FK_Tbl00083_parent]
go

alter table [dbo].[Tbl00093]
  drop constraint [FK_Tbl00093_parent]
go

alter table [dbo].[Tbl00119]
  drop constraint [FK_Tbl00119_parent]
go

alter table [sales].[Tbl00012]
  drop constraint [sFK_Tbl00012_parent_across]
go

alter table [sales].[Tbl00016]
  drop constraint [sFK_Tbl00016_parent]
go

alter table [sales].[Tbl00016]
  drop constraint [sFK_Tbl00016_parent_across]
go

alter table [sales].[Tbl00019]
  drop constraint [sFK_Tbl00019_parent]
go

alter table [sales].[Tbl00019]
  drop constraint [sFK_Tbl00019_parent_across]
go

alter table [sales].[Tbl00022]
  drop constraint [sFK_Tbl00022_parent]
go

alter table [sales].[Tbl00022]
  drop constraint [sFK_Tbl00022_parent_across]
go

alter table [sales].[Tbl00025]
  drop constraint [sFK_Tbl00025_parent]
go

alter table [sales].[Tbl00025]
  drop constraint [sFK_Tbl00025_parent_across]
go

alter table [sales].[Tbl00028]
  drop constraint [sFK_Tbl00028_parent_across]
go

alter table [sales].[Tbl00032]
  drop constraint [sFK_Tbl00032_parent]
go

alter table [sales].[Tbl00032]
  drop constraint [sFK_Tbl00032_parent_across]
go

alter table [sales].[Tbl00036]
  drop constraint [sFK_Tbl00036_parent]
go

alter table [sales].[Tbl00036]
  drop constraint [sFK_Tbl00036_parent_across]
go

alter table [sales].[Tbl00058]
  drop constraint [sFK_Tbl00058_parent_across]
go

alter table [sales].[Tbl00062]
  drop constraint [sFK_Tbl00062_parent]
go

alter table [sales].[Tbl00062]
  drop constraint [sFK_Tbl00062_parent_across]
go

alter table [sales].[Tbl00065]
  drop constraint [sFK_Tbl00065_parent]
go

alter table [sales].[Tbl00065]
  drop constraint [sFK_Tbl00065_parent_across]
go

alter table [sales].[Tbl00074]
  drop constraint [sFK_Tbl00074_parent_across]
go

alter table [sales].[Tbl00078]
  drop constraint [sFK_Tbl00078_parent]
go

alter table [sales].[Tbl00078]
  drop constraint [sFK_Tbl00078_parent_across]
go

alter table [sales].[Tbl00081]
  drop constraint [sFK_Tbl00081_parent]
go

alter table [sales].[Tbl00081]
  drop constraint [sFK_Tbl00081_parent_across]
go

alter table [sales].[Tbl00084]
  drop constraint [sFK_Tbl00084_parent]
go

alter table [sales].[Tbl00084]
  drop constraint [sFK_Tbl00084_parent_across]
go

alter table [sales].[Tbl00087]
  drop constraint [sFK_Tbl00087_parent]
go

alter table [sales].[Tbl00087]
  drop constraint [sFK_Tbl00087_parent_across]
go

alter table [sales].[Tbl00090]
  drop constraint [sFK_Tbl00090_parent]
go

alter table [sales].[Tbl00090]
  drop constraint [sFK_Tbl00090_parent_across]
go

alter table [sales].[Tbl00093]
  drop constraint [sFK_Tbl00093_parent]
go

alter table [sales].[Tbl00093]
  drop constraint [sFK_Tbl00093_parent_across]
go

alter table [sales].[Tbl00097]
  drop constraint [sFK_Tbl00097_parent]
go

alter table [sales].[Tbl00097]
  drop constraint [sFK_Tbl00097_parent_across]
go

alter table [sales].[Tbl00100]
  drop constraint [sFK_Tbl00100_parent]
go

alter table [sales].[Tbl00100]
  drop constraint [sFK_Tbl00100_parent_across]
go

alter table [sales].[Tbl00103]
  drop constraint [sFK_Tbl00103_parent]
go

alter table [sales].[Tbl00103]
  drop constraint [sFK_Tbl00103_parent_across]
go

alter table [sales].[Tbl00106]
  drop constraint [sFK_Tbl00106_parent]
go

alter table [sales].[Tbl00106]
  drop constraint [sFK_Tbl00106_parent_across]
go

alter table [sales].[Tbl00109]
  drop constraint [sFK_Tbl00109_parent]
go

alter table [sales].[Tbl00109]
  drop constraint [sFK_Tbl00109_parent_across]
go

alter table [sales].[Tbl00116]
  drop constraint [sFK_Tbl00116_parent_across]
go

alter table [sales].[Tbl00119]
  drop constraint [sFK_Tbl00119_parent]
go

alter table [sales].[Tbl00119]
  drop constraint [sFK_Tbl00119_parent_across]
go

drop index [dbo].[Tbl00007].[IX_Tbl00007_code]
go

drop index [dbo].[Tbl00017].[IX_Tbl00017_code]
go

alter table [dbo].[Tbl00027]
  drop constraint [PK_Tbl00027]
go

drop index [dbo].[Tbl00027].[IX_Tbl00027_code]
go

drop index [dbo].[Tbl00033].[IX_Tbl00033_code]
go

drop index [dbo].[Tbl00037].[IX_Tbl00037_code]
go

alter table [sales].[Tbl00040]
  drop constraint [sFK_Tbl00040_parent_across]
go

alter table [sales].[Tbl00043]
  drop constraint [sFK_Tbl00043_parent]
go

drop index [dbo].[Tbl00043].[IX_Tbl00043_code]
go

drop index [dbo].[Tbl00047].[IX_Tbl00047_code]
go

alter table [sales].[Tbl00052]
  drop constraint [sFK_Tbl00052_parent_across]
go

alter table [sales].[Tbl00055]
  drop constraint [sFK_Tbl00055_parent]
go

drop index [dbo].[Tbl00055].[IX_Tbl00055_code]
go

drop index [dbo].[Tbl00063].[IX_Tbl00063_code]
go

alter table [dbo].[Tbl00065]
  drop constraint [PK_Tbl00065]
go

drop index [dbo].[Tbl00065].[IX_Tbl00065_code]
go

alter table [sales].[Tbl00068]
  drop constraint [sFK_Tbl00068_parent_across]
go

alter table [sales].[Tbl00071]
  drop constraint [sFK_Tbl00071_parent]
go

drop index [dbo].[Tbl00071].[IX_Tbl00071_code]
go

alter table [dbo].[Tbl00077]
  drop constraint [FK_Tbl00077_parent]
go

alter table [dbo].[Tbl00078]
  drop constraint [FK_Tbl00078_parent]
go

drop index [dbo].[Tbl00076].[IX_Tbl00076_code]
go

alter table [dbo].[Tbl00081]
  drop constraint [PK_Tbl00081]
go

drop index [dbo].[Tbl00081].[IX_Tbl00081_code]
go

alter table [dbo].[Tbl00084]
  drop constraint [FK_Tbl00084_parent]
go

drop index [dbo].[Tbl00082].[IX_Tbl00082_code]
go

alter table [dbo].[Tbl00083]
  drop constraint [PK_Tbl00083]
go

drop index [dbo].[Tbl00083].[IX_Tbl00083_code]
go

drop index [dbo].[Tbl00087].[IX_Tbl00087_code]
go

alter table [dbo].[Tbl00094]
  drop constraint [FK_Tbl00094_parent]
go

drop index [dbo].[Tbl00092].[IX_Tbl00092_code]
go

alter table [dbo].[Tbl00093]
  drop constraint [PK_Tbl00093]
go

drop index [dbo].[Tbl00093].[IX_Tbl00093_code]
go

alter table [dbo].[Tbl00112]
  drop constraint [FK_Tbl00112_parent]
go

drop index [dbo].[Tbl00110].[IX_Tbl00110_code]
go

alter table [dbo].[Tbl00119]
  drop constraint [PK_Tbl00119]
go

drop index [dbo].[Tbl00119].[IX_Tbl00119_code]
go

alter table [dbo].[Tbl00017]
  drop constraint [FK_Tbl00017_parent]
go

alter table [dbo].[Tbl00018]
  drop constraint [FK_Tbl00018_parent]
go

alter table [sales].[Tbl00016]
  drop constraint [sPK_Tbl00016]
go

drop index [sales].[Tbl00016].[sIX_Tbl00016_code]
go

alter table [sales].[Tbl00019]
  drop constraint [sPK_Tbl00019]
go

drop index [sales].[Tbl00019].[sIX_Tbl00019_code]
go

alter table [dbo].[Tbl00023]
  drop constraint [FK_Tbl00023_parent]
go

alter table [dbo].[Tbl00024]
  drop constraint [FK_Tbl00024_parent]
go

alter table [sales].[Tbl00022]
  drop constraint [sPK_Tbl00022]
go

drop index [sales].[Tbl00022].[sIX_Tbl00022_code]
go

alter table [sales].[Tbl00025]
  drop constraint [sPK_Tbl00025]
go

drop index [sales].[Tbl00025].[sIX_Tbl00025_code]
go

alter table [dbo].[Tbl00033]
  drop constraint [FK_Tbl00033_parent]
go

alter table [dbo].[Tbl00034]
  drop constraint [FK_Tbl00034_parent]
go

alter table [sales].[Tbl00032]
  drop constraint [sPK_Tbl00032]
go

drop index [sales].[Tbl00032].[sIX_Tbl00032_code]
go

alter table [dbo].[Tbl00037]
  drop constraint [FK_Tbl00037_parent]
go

alter table [dbo].[Tbl00038]
  drop constraint [FK_Tbl00038_parent]
go

alter table [sales].[Tbl00036]
  drop constraint [sPK_Tbl00036]
go

drop index [sales].[Tbl00036].[sIX_Tbl00036_code]
go

drop index [sales].[Tbl00043].[sIX_Tbl00043_code]
go

drop index [sales].[Tbl00055].[sIX_Tbl00055_code]
go

alter table [dbo].[Tbl00063]
  drop constraint [FK_Tbl00063_parent]
go

alter table [dbo].[Tbl00064]
  drop constraint [FK_Tbl00064_parent]
go

alter table [sales].[Tbl00062]
  drop constraint [sPK_Tbl00062]
go

drop index [sales].[Tbl00062].[sIX_Tbl00062_code]
go

alter table [sales].[Tbl00065]
  drop constraint [sPK_Tbl00065]
go

drop index [sales].[Tbl00065].[sIX_Tbl00065_code]
go

drop index [sales].[Tbl00071].[sIX_Tbl00071_code]
go

alter table [dbo].[Tbl00079]
  drop constraint [FK_Tbl00079_parent]
go

alter table [dbo].[Tbl00080]
  drop constraint [FK_Tbl00080_parent]
go

alter table [sales].[Tbl00078]
  drop constraint [sPK_Tbl00078]
go

drop index [sales].[Tbl00078].[sIX_Tbl00078_code]
go

alter table [sales].[Tbl00081]
  drop constraint [sPK_Tbl00081]
go

drop index [sales].[Tbl00081].[sIX_Tbl00081_code]
go

alter table [dbo].[Tbl00085]
  drop constraint [FK_Tbl00085_parent]
go

alter table [dbo].[Tbl00086]
  drop constraint [FK_Tbl00086_parent]
go

alter table [sales].[Tbl00084]
  drop constraint [sPK_Tbl00084]
go

drop index [sales].[Tbl00084].[sIX_Tbl00084_code]
go

alter table [sales].[Tbl00087]
  drop constraint [sPK_Tbl00087]
go

drop index [sales].[Tbl00087].[sIX_Tbl00087_code]
go

alter table [dbo].[Tbl00091]
  drop constraint [FK_Tbl00091_parent]
go

alter table [dbo].[Tbl00092]
  drop constraint [FK_Tbl00092_parent]
go

alter table [sales].[Tbl00090]
  drop constraint [sPK_Tbl00090]
go

drop index [sales].[Tbl00090].[sIX_Tbl00090_code]
go

alter table [sales].[Tbl00093]
  drop constraint [sPK_Tbl00093]
go

drop index [sales].[Tbl00093].[sIX_Tbl00093_code]
go

alter table [sales].[Tbl00097]
  drop constraint [sPK_Tbl00097]
go

drop index [sales].[Tbl00097].[sIX_Tbl00097_code]
go

alter table [dbo].[Tbl00101]
  drop constraint [FK_Tbl00101_parent]
go

alter table [dbo].[Tbl00102]
  drop constraint [FK_Tbl00102_parent]
go

alter table [sales].[Tbl00100]
  drop constraint [sPK_Tbl00100]
go

drop index [sales].[Tbl00100].[sIX_Tbl00100_code]
go

alter table [sales].[Tbl00103]
  drop constraint [sPK_Tbl00103]
go

drop index [sales].[Tbl00103].[sIX_Tbl00103_code]
go

alter table [dbo].[Tbl00107]
  drop constraint [FK_Tbl00107_parent]
go

alter table [dbo].[Tbl00108]
  drop constraint [FK_Tbl00108_parent]
go

alter table [sales].[Tbl00106]
  drop constraint [sPK_Tbl00106]
go

drop index [sales].[Tbl00106].[sIX_Tbl00106_code]
go

alter table [sales].[Tbl00109]
  drop constraint [sPK_Tbl00109]
go

drop index [sales].[Tbl00109].[sIX_Tbl00109_code]
go

alter table [sales].[Tbl00119]
  drop constraint [sPK_Tbl00119]
go

drop index [sales].[Tbl00119].[sIX_Tbl00119_code]
go

alter table [dbo].[Tbl00001] drop
  constraint [DF_Tbl00001_created]
go

alter table [dbo].[Tbl00014] drop
  constraint [DF_Tbl00014_created]
go

alter table [dbo].[Tbl00024] drop
  constraint [DF_Tbl00024_created]
go

alter table [dbo].[Tbl00027] drop
  constraint [DF_Tbl00027_created]
go

alter table [dbo].[Tbl00038] drop
  constraint [DF_Tbl00038_created]
go

alter table [dbo].[Tbl00041] drop
  constraint [DF_Tbl00041_created]
go

alter table [dbo].[Tbl00042] drop
  constraint [DF_Tbl00042_created]
go

alter table [dbo].[Tbl00049] drop
  constraint [DF_Tbl00049_created]
go

alter table [dbo].[Tbl00065] drop
  constraint [DF_Tbl00065_created]
go

alter table [dbo].[Tbl00081] drop
  constraint [DF_Tbl00081_created]
go

alter table [dbo].[Tbl00083] drop
  constraint [DF_Tbl00083_created]
go

alter table [dbo].[Tbl00085] drop
  constraint [DF_Tbl00085_created]
go

alter table [dbo].[Tbl00093] drop
  constraint [DF_Tbl00093_created]
go

alter table [dbo].[Tbl00105] drop
  constraint [DF_Tbl00105_created]
go

alter table [dbo].[Tbl00119] drop
  constraint [DF_Tbl00119_created]
go

alter table [sales].[Tbl00016] drop
  constraint [sDF_Tbl00016_created]
go

alter table [sales].[Tbl00019] drop
  constraint [sDF_Tbl00019_created]
go

alter table [sales].[Tbl00022] drop
  constraint [sDF_Tbl00022_created]
go

alter table [sales].[Tbl00025] drop
  constraint [sDF_Tbl00025_created]
go

alter table [sales].[Tbl00032] drop
  constraint [sDF_Tbl00032_created]
go

alter table [sales].[Tbl00036] drop
  constraint [sDF_Tbl00036_created]
go

alter table [sales].[Tbl00049] drop
  constraint [sDF_Tbl00049_created]
go

alter table [sales].[Tbl00062] drop
  constraint [sDF_Tbl00062_created]
go

alter table [sales].[Tbl00065] drop
  constraint [sDF_Tbl00065_created]
go

alter table [sales].[Tbl00078] drop
  constraint [sDF_Tbl00078_created]
go

alter table [sales].[Tbl00081] drop
  constraint [sDF_Tbl00081_created]
go

alter table [sales].[Tbl00084] drop
  constraint [sDF_Tbl00084_created]
go

alter table [sales].[Tbl00087] drop
  constraint [sDF_Tbl00087_created]
go

alter table [sales].[Tbl00090] drop
  constraint [sDF_Tbl00090_created]
go

alter table [sales].[Tbl00093] drop
  constraint [sDF_Tbl00093_created]
go

alter table [sales].[Tbl00097] drop
  constraint [sDF_Tbl00097_created]
go

alter table [sales].[Tbl00100] drop
  constraint [sDF_Tbl00100_created]
go

alter table [sales].[Tbl00103] drop
  constraint [sDF_Tbl00103_created]
go

alter table [sales].[Tbl00106] drop
  constraint [sDF_Tbl00106_created]
go

alter table [sales].[Tbl00109] drop
  constraint [sDF_Tbl00109_created]
go

alter table [sales].[Tbl00119] drop
  constraint [sDF_Tbl00119_created]
go

drop procedure [dbo].[pTbl00001]
go

drop procedure [dbo].[pTbl00004]
go

drop procedure [dbo].[pTbl00005]
go

drop procedure [dbo].[pTbl00007]
go

drop procedure [dbo].[pTbl00008]
go

drop procedure [dbo].[pTbl00011]
go

drop procedure [dbo].[pTbl00012]
go

drop procedure [dbo].[pTbl00014]
go

drop procedure [dbo].[pTbl00016]
go

drop procedure [dbo].[pTbl00017]
go

drop procedure [dbo].[pTbl00018]
go

drop procedure [dbo].[pTbl00019]
go

drop procedure [dbo].[pTbl00020]
go

drop procedure [dbo].[pTbl00025]
go

drop procedure [dbo].[pTbl00029]
go

drop procedure [dbo].[pTbl00030]
go

drop procedure [dbo].[pTbl00031]
go

drop procedure [dbo].[pTbl00032]
go

drop procedure [dbo].[pTbl00035]
go

drop procedure [dbo].[pTbl00039]
go

drop procedure [dbo].[pTbl00040]
go

drop procedure [dbo].[pTbl00041]
go

drop procedure [dbo].[pTbl00042]
go

drop procedure [dbo].[pTbl00044]
go

drop procedure [dbo].[pTbl00045]
go

drop procedure [dbo].[pTbl00046]
go

drop procedure [dbo].[pTbl00047]
go

drop procedure [dbo].[pTbl00048]
go

drop procedure [dbo].[pTbl00049]
go

drop procedure [dbo].[pTbl00051]
go

drop procedure [dbo].[pTbl00052]
go

drop procedure [dbo].[pTbl00053]
go

drop procedure [dbo].[pTbl00054]
go

drop procedure [dbo].[pTbl00057]
go

drop view [dbo].[vTbl00001]
go

drop view [dbo].[vTbl00002]
go

drop view [dbo].[vTbl00005]
go

drop view [dbo].[vTbl00007]
go

drop view [dbo].[vTbl00009]
go

drop view [dbo].[vTbl00012]
go

drop view [dbo].[vTbl00014]
go

drop view [dbo].[vTbl00015]
go

drop view [dbo].[vTbl00016]
go

drop view [dbo].[vTbl00017]
go

drop view [dbo].[vTbl00018]
go

drop view [dbo].[vTbl00020]
go

drop view [dbo].[vTbl00024]
go

drop view [dbo].[vTbl00025]
go

drop view [dbo].[vTbl00026]
go

drop view [dbo].[vTbl00028]
go

drop view [dbo].[vTbl00029]
go

drop view [dbo].[vTbl00030]
go

drop view [dbo].[vTbl00031]
go

drop view [dbo].[vTbl00035]
go

drop view [dbo].[vTbl00036]
go

drop view [dbo].[vTbl00038]
go

drop view [dbo].[vTbl00039]
go

drop view [dbo].[vTbl00040]
go

drop view [dbo].[vTbl00042]
go

drop view [dbo].[vTbl00044]
go

drop view [dbo].[vTbl00046]
go

drop view [dbo].[vTbl00049]
go

drop view [dbo].[vTbl00051]
go

drop view [dbo].[vTbl00052]
go

drop view [dbo].[vTbl00053]
go

drop view [dbo].[vTbl00054]
go


select 
  [id],
  [parent_id],
  [code],
  [name],
  [amount],
  [created],
  [flag],
  [note]
into [_TmpTable_1]
from [dbo].[Tbl00000]
go

select 
  [id],
  [parent_id],
  [code],
  [name],
  [amount],
  [created],
  [flag],
  [note]
into [_TmpTable_2]
from [dbo].[Tbl00001]
go

select 
  [id],
  [parent_id],
  [code],
  [name],
  [amount],
  [created],
  [flag],
  [note]
into [_TmpTable_3]
from [dbo].[Tbl00002]
go

select 
  [id],
  [parent_id],
  [code],
  [name],
  [amount],
  [created],
  [flag],
  [note]
into [_TmpTable_5]
from [dbo].[Tbl00004]
go

select 
  [id],
  [parent_id],
  [code],
  [name],
  [amount],
  [created],
  [flag],
  [note]
into [_TmpTable_9]
from [dbo].[Tbl00008]
go

select 
  [id],
  [parent_id],
  [code],
  [name],
  [amount],
  [created],
  [flag],
  [note]
into [_TmpTable_11]
from [dbo].[Tbl00010]
go

select 
  [id],
  [parent_id],
  [code],
  [name],
  [amount],
  [created],
  [flag],
  [note]
into [_TmpTable_14]
from [dbo].[Tbl00014]
go

select 
  [id],
  [parent_id],
  [code],
  [name],
  [amount],
  [created],
  [flag],
  [note]
into [_TmpTable_18]
from [dbo].[Tbl00018]
go

select 
  [id],
  [parent_id],
  [code],
  [name],
  [amount],
  [created],
  [flag],
  [note]
into [_TmpTable_20]
from [dbo].[Tbl00020]
go

select 
  [id],
  [parent_id],
  [code],
  [name],
  [amount],
  [created],
  [flag],
  [note]
into [_TmpTable_24]
from [dbo].[Tbl00024]
go

select 
  [id],
  [parent_id],
  [code],
  [name],
  [amount],
  [created],
  [flag],
  [note]
into [_TmpTable_26]
from [dbo].[Tbl00026]
go

select 
  [id],
  [parent_id],
  [code],
  [name],
  [amount],
  [created],
  [flag],
  [note]
into [_TmpTable_31]
from [dbo].[Tbl00032]
go

select 
  [id],
  [parent_id],
  [code],
  [name],
  [amount],
  [created],
  [flag],
  [note]
into [_TmpTable_33]
from [dbo].[Tbl00034]
go

select 
  [id],
  [parent_id],
  [code],
  [name],
  [amount],
  [created],
  [flag],
  [note]
into [_TmpTable_34]
from [dbo].[Tbl00036]
go

select 
  [id],
  [parent_id],
  [code],
  [name],
  [amount],
  [created],
  [flag],
  [note]
into [_TmpTable_36]
from [dbo].[Tbl00038]
go

select 
  [id],
  [parent_id],
  [code],
  [name],
  [amount],
  [created],
  [flag],
  [note]
into [_TmpTable_37]
from [dbo].[Tbl00040]
go

select 
  [id],
  [parent_id],
  [code],
  [name],
  [amount],
  [created],
  [flag],
  [note]
into [_TmpTable_38]
from [dbo].[Tbl00041]
go

select 
  [id],
  [parent_id],
  [code],
  [name],
  [amount],
  [created],
  [flag],
  [note]
into [_TmpTable_39]
from [dbo].[Tbl00042]
go

select 
  [id],
  [parent_id],
  [code],
  [name],
  [amount],
  [created],
  [flag],
  [note]
into [_TmpTable_41]
from [dbo].[Tbl00044]
go

select 
  [id],
  [parent_id],
  [code],
  [name],
  [amount],
  [created],
  [flag],
  [note]
into [_TmpTable_43]
from [dbo].[Tbl00046]
go

select 
  [id],
  [parent_id],
  [code],
  [name],
  [amount],
  [created],
  [flag],
  [note]
into [_TmpTable_45]
from [dbo].[Tbl00048]
go

select 
  [id],
  [parent_id],
  [code],
  [name],
  [amount],
  [created],
  [flag],
  [note]
into [_TmpTable_46]
from [dbo].[Tbl00049]
go

select 
  [id],
  [parent_id],
  [code],
  [name],
  [amount],
  [created],
  [flag],
  [note]
into [_TmpTable_51]
from [dbo].[Tbl00054]
go

select 
  [id],
  [parent_id],
  [code],
  [name],
  [amount],
  [created],
  [flag],
  [note]
into [_TmpTable_53]
from [dbo].[Tbl00056]
go

select 
  [id],
  [parent_id],
  [code],
  [name],
  [amount],
  [created],
  [flag],
  [note]
into [_TmpTable_58]
from [dbo].[Tbl00062]
go

select 
  [id],
  [parent_id],
  [code],
  [name],
  [amount],
  [created],
  [flag],
  [note]
into [_TmpTable_60]
from [dbo].[Tbl00064]
go

select 
  [id],
  [parent_id],
  [code],
  [name],
  [amount],
  [created],
  [flag],
  [note]
into [_TmpTable_62]
from [dbo].[Tbl00066]
go

select 
  [id],
  [parent_id],
  [code],
  [name],
  [amount],
  [created],
  [flag],
  [note]
into [_TmpTable_68]
from [dbo].[Tbl00072]
go

select 
  [id],
  [parent_id],
  [code],
  [name],
  [amount],
  [created],
  [flag],
  [note]
into [_TmpTable_70]
from [dbo].[Tbl00074]
go

select 
  [id],
  [parent_id],
  [code],
  [name],
  [amount],
  [created],
  [flag],
  [note]
into [_TmpTable_72]
from [dbo].[Tbl00077]
go

select 
  [id],
  [parent_id],
  [code],
  [name],
  [amount],
  [created],
  [flag],
  [note]
into [_TmpTable_74]
from [dbo].[Tbl00079]
go

select 
  [id],
  [parent_id],
  [code],
  [name],
  [amount],
  [created],
  [flag],
  [note]
into [_TmpTable_80]
from [dbo].[Tbl00085]
go

select 
  [id],
  [parent_id],
  [code],
  [name],
  [amount],
  [created],
  [flag],
  [note]
into [_TmpTable_83]
from [dbo].[Tbl00088]
go

select 
  [id],
  [parent_id],
  [code],
  [name],
  [amount],
  [created],
  [flag],
  [note]
into [_TmpTable_84]
from [dbo].[Tbl00089]
go

select 
  [id],
  [parent_id],
  [code],
  [name],
  [amount],
  [created],
  [flag],
  [note]
into [_TmpTable_85]
from [dbo].[Tbl00090]
go

select 
  [id],
  [parent_id],
  [code],
  [name],
  [amount],
  [created],
  [flag],
  [note]
into [_TmpTable_89]
from [dbo].[Tbl00094]
go

select 
  [id],
  [parent_id],
  [code],
  [name],
  [amount],
  [created],
  [flag],
  [note]
into [_TmpTable_92]
from [dbo].[Tbl00098]
go

select 
  [id],
  [parent_id],
  [code],
  [name],
  [amount],
  [created],
  [flag],
  [note]
into [_TmpTable_93]
from [dbo].[Tbl00099]
go

select 
  [id],
  [parent_id],
  [code],
  [name],
  [amount],
  [created],
  [flag],
  [note]
into [_TmpTable_94]
from [dbo].[Tbl00100]
go

select 
  [id],
  [parent_id],
  [code],
  [name],
  [amount],
  [created],
  [flag],
  [note]
into [_TmpTable_98]
from [dbo].[Tbl00104]
go

select 
  [id],
  [parent_id],
  [code],
  [name],
  [amount],
  [created],
  [flag],
  [note]
into [_TmpTable_99]
from [dbo].[Tbl00105]
go

select 
  [id],
  [parent_id],
  [code],
  [name],
  [amount],
  [created],
  [flag],
  [note]
into [_TmpTable_100]
from [dbo].[Tbl00106]
go

select 
  [id],
  [parent_id],
  [code],
  [name],
  [amount],
  [created],
  [flag],
  [note]
into [_TmpTable_105]
from [dbo].[Tbl00112]
go

select 
  [id],
  [parent_id],
  [code],
  [name],
  [amount],
  [created],
  [flag],
  [note]
into [_TmpTable_106]
from [dbo].[Tbl00113]
go

select 
  [id],
  [parent_id],
  [code],
  [name],
  [amount],
  [created],
  [flag],
  [note]
into [_TmpTable_109]
from [dbo].[Tbl00116]
go

select 
  [id],
  [parent_id],
  [code],
  [name],
  [amount],
  [created],
  [flag],
  [note]
into [_TmpTable_110]
from [dbo].[Tbl00117]
go

select 
  [id],
  [parent_id],
  [code],
  [name],
  [amount],
  [created],
  [flag],
  [note]
into [_TmpTable_113]
from [sales].[Tbl00000]
go

select 
  [id],
  [parent_id],
  [code],
  [name],
  [amount],
  [created],
  [flag],
  [note]
into [_TmpTable_125]
from [sales].[Tbl00040]
go

select 
  [id],
  [parent_id],
  [code],
  [name],
  [amount],
  [created],
  [flag],
  [note]
into [_TmpTable_127]
from [sales].[Tbl00046]
go

select 
  [id],
  [parent_id],
  [code],
  [name],
  [amount],
  [created],
  [flag],
  [note]
into [_TmpTable_128]
from [sales].[Tbl00049]
go

select 
  [id],
  [parent_id],
  [code],
  [name],
  [amount],
  [created],
  [flag],
  [note]
into [_TmpTable_136]
from [sales].[Tbl00074]
go

select 
  [id],
  [parent_id],
  [code],
  [name],
  [amount],
  [created],
  [flag],
  [note]
into [_TmpTable_148]
from [sales].[Tbl00113]
go

select 
  [id],
  [parent_id],
  [code],
  [name],
  [amount],
  [created],
  [flag],
  [note]
into [_TmpTable_149]
from [sales].[Tbl00116]
go

alter table [dbo].[Tbl00000]
  drop constraint [FK_Tbl00000_parent]
go

alter table [dbo].[Tbl00001]
  drop constraint [FK_Tbl00001_parent]
go

alter table [dbo].[Tbl00002]
  drop constraint [FK_Tbl00002_parent]
go

alter table [sales].[Tbl00000]
  drop constraint [sFK_Tbl00000_parent]
go

alter table [dbo].[Tbl00000]
  drop constraint [PK_Tbl00000]
go

drop index [dbo].[Tbl00000].[IX_Tbl00000_code]
go

alter table [dbo].[Tbl00000] drop
  constraint [DF_Tbl00000_created]
go

drop table [dbo].[Tbl00000]
go

alter table [dbo].[Tbl00001]
  drop constraint [PK_Tbl00001]
go

drop index [dbo].[Tbl00001].[IX_Tbl00001_code]
go

drop table [dbo].[Tbl00001]
go

alter table [dbo].[Tbl00003]
  drop constraint [FK_Tbl00003_parent]
go

alter table [dbo].[Tbl00004]
  drop constraint [FK_Tbl00004_parent]
go

alter table [dbo].[Tbl00002]
  drop constraint [PK_Tbl00002]
go

drop index [dbo].[Tbl00002].[IX_Tbl00002_code]
go

alter table [dbo].[Tbl00002] drop
  constraint [DF_Tbl00002_created]
go

drop table [dbo].[Tbl00002]
go

alter table [dbo].[Tbl00005]
  drop constraint [FK_Tbl00005_parent]
go

alter table [dbo].[Tbl00006]
  drop constraint [FK_Tbl00006_parent]
go

alter table [dbo].[Tbl00004]
  drop constraint [PK_Tbl00004]
go

drop index [dbo].[Tbl00004].[IX_Tbl00004_code]
go

alter table [dbo].[Tbl00004] drop
  constraint [DF_Tbl00004_created]
go

drop table [dbo].[Tbl00004]
go

alter table [dbo].[Tbl00009]
  drop constraint [FK_Tbl00009_parent]
go

alter table [dbo].[Tbl00010]
  drop constraint [FK_Tbl00010_parent]
go

alter table [dbo].[Tbl00008]
  drop constraint [FK_Tbl00008_parent]
go

alter table [dbo].[Tbl00008]
  drop constraint [PK_Tbl00008]
go

drop index [dbo].[Tbl00008].[IX_Tbl00008_code]
go

alter table [dbo].[Tbl00008] drop
  constraint [DF_Tbl00008_created]
go

drop table [dbo].[Tbl00008]
go

alter table [dbo].[Tbl00011]
  drop constraint [FK_Tbl00011_parent]
go

alter table [dbo].[Tbl00012]
  drop constraint [FK_Tbl00012_parent]
go

alter table [dbo].[Tbl00010]
  drop constraint [PK_Tbl00010]
go

drop index [dbo].[Tbl00010].[IX_Tbl00010_code]
go

alter table [dbo].[Tbl00010] drop
  constraint [DF_Tbl00010_created]
go

drop table [dbo].[Tbl00010]
go

alter table [dbo].[Tbl00015]
  drop constraint [FK_Tbl00015_parent]
go

alter table [dbo].[Tbl00016]
  drop constraint [FK_Tbl00016_parent]
go

alter table [dbo].[Tbl00014]
  drop constraint [FK_Tbl00014_parent]
go

alter table [dbo].[Tbl00014]
  drop constraint [PK_Tbl00014]
go

drop index [dbo].[Tbl00014].[IX_Tbl00014_code]
go

drop table [dbo].[Tbl00014]
go

alter table [dbo].[Tbl00019]
  drop constraint [FK_Tbl00019_parent]
go

alter table [dbo].[Tbl00020]
  drop constraint [FK_Tbl00020_parent]
go

alter table [dbo].[Tbl00018]
  drop constraint [PK_Tbl00018]
go

drop index [dbo].[Tbl00018].[IX_Tbl00018_code]
go

alter table [dbo].[Tbl00018] drop
  constraint [DF_Tbl00018_created]
go

drop table [dbo].[Tbl00018]
go

alter table [dbo].[Tbl00021]
  drop constraint [FK_Tbl00021_parent]
go

alter table [dbo].[Tbl00022]
  drop constraint [FK_Tbl00022_parent]
go

alter table [dbo].[Tbl00020]
  drop constraint [PK_Tbl00020]
go

drop index [dbo].[Tbl00020].[IX_Tbl00020_code]
go

alter table [dbo].[Tbl00020] drop
  constraint [DF_Tbl00020_created]
go

drop table [dbo].[Tbl00020]
go

alter table [dbo].[Tbl00025]
  drop constraint [FK_Tbl00025_parent]
go

alter table [dbo].[Tbl00026]
  drop constraint [FK_Tbl00026_parent]
go

alter table [dbo].[Tbl00024]
  drop constraint [PK_Tbl00024]
go

drop index [dbo].[Tbl00024].[IX_Tbl00024_code]
go

drop table [dbo].[Tbl00024]
go

alter table [dbo].[Tbl00028]
  drop constraint [FK_Tbl00028_parent]
go

alter table [dbo].[Tbl00026]
  drop constraint [PK_Tbl00026]
go

drop index [dbo].[Tbl00026].[IX_Tbl00026_code]
go

alter table [dbo].[Tbl00026] drop
  constraint [DF_Tbl00026_created]
go

drop table [dbo].[Tbl00026]
go

drop table [dbo].[Tbl00027]
go

alter table [dbo].[Tbl00032]
  drop constraint [FK_Tbl00032_parent]
go

alter table [dbo].[Tbl00032]
  drop constraint [PK_Tbl00032]
go

drop index [dbo].[Tbl00032].[IX_Tbl00032_code]
go

alter table [dbo].[Tbl00032] drop
  constraint [DF_Tbl00032_created]
go

drop table [dbo].[Tbl00032]
go

alter table [dbo].[Tbl00036]
  drop constraint [FK_Tbl00036_parent]
go

alter table [dbo].[Tbl00034]
  drop constraint [PK_Tbl00034]
go

drop index [dbo].[Tbl00034].[IX_Tbl00034_code]
go

alter table [dbo].[Tbl00034] drop
  constraint [DF_Tbl00034_created]
go

drop table [dbo].[Tbl00034]
go

alter table [dbo].[Tbl00036]
  drop constraint [PK_Tbl00036]
go

drop index [dbo].[Tbl00036].[IX_Tbl00036_code]
go

alter table [dbo].[Tbl00036] drop
  constraint [DF_Tbl00036_created]
go

drop table [dbo].[Tbl00036]
go

alter table [dbo].[Tbl00040]
  drop constraint [FK_Tbl00040_parent]
go

alter table [dbo].[Tbl00038]
  drop constraint [PK_Tbl00038]
go

drop index [dbo].[Tbl00038].[IX_Tbl00038_code]
go

drop table [dbo].[Tbl00038]
go

alter table [dbo].[Tbl00041]
  drop constraint [FK_Tbl00041_parent]
go

alter table [dbo].[Tbl00042]
  drop constraint [FK_Tbl00042_parent]
go

alter table [sales].[Tbl00040]
  drop constraint [sFK_Tbl00040_parent]
go

alter table [dbo].[Tbl00040]
  drop constraint [PK_Tbl00040]
go

drop index [dbo].[Tbl00040].[IX_Tbl00040_code]
go

alter table [dbo].[Tbl00040] drop
  constraint [DF_Tbl00040_created]
go

drop table [dbo].[Tbl00040]
go

alter table [dbo].[Tbl00041]
  drop constraint [PK_Tbl00041]
go

drop index [dbo].[Tbl00041].[IX_Tbl00041_code]
go

drop table [dbo].[Tbl00041]
go

alter table [dbo].[Tbl00043]
  drop constraint [FK_Tbl00043_parent]
go

alter table [dbo].[Tbl00044]
  drop constraint [FK_Tbl00044_parent]
go

alter table [dbo].[Tbl00042]
  drop constraint [PK_Tbl00042]
go

drop index [dbo].[Tbl00042].[IX_Tbl00042_code]
go

drop table [dbo].[Tbl00042]
go

alter table [dbo].[Tbl00045]
  drop constraint [FK_Tbl00045_parent]
go

alter table [dbo].[Tbl00046]
  drop constraint [FK_Tbl00046_parent]
go

alter table [dbo].[Tbl00044]
  drop constraint [PK_Tbl00044]
go

drop index [dbo].[Tbl00044].[IX_Tbl00044_code]
go

alter table [dbo].[Tbl00044] drop
  constraint [DF_Tbl00044_created]
go

drop table [dbo].[Tbl00044]
go

alter table [dbo].[Tbl00047]
  drop constraint [FK_Tbl00047_parent]
go

alter table [dbo].[Tbl00048]
  drop constraint [FK_Tbl00048_parent]
go

alter table [sales].[Tbl00043]
  drop constraint [sFK_Tbl00043_parent_across]
go

alter table [sales].[Tbl00046]
  drop constraint [sFK_Tbl00046_parent]
go

alter table [dbo].[Tbl00046]
  drop constraint [PK_Tbl00046]
go

drop index [dbo].[Tbl00046].[IX_Tbl00046_code]
go

alter table [dbo].[Tbl00046] drop
  constraint [DF_Tbl00046_created]
go

drop table [dbo].[Tbl00046]
go

alter table [dbo].[Tbl00049]
  drop constraint [FK_Tbl00049_parent]
go

alter table [dbo].[Tbl00050]
  drop constraint [FK_Tbl00050_parent]
go

alter table [dbo].[Tbl00048]
  drop constraint [PK_Tbl00048]
go

drop index [dbo].[Tbl00048].[IX_Tbl00048_code]
go

alter table [dbo].[Tbl00048] drop
  constraint [DF_Tbl00048_created]
go

drop table [dbo].[Tbl00048]
go

alter table [sales].[Tbl00046]
  drop constraint [sFK_Tbl00046_parent_across]
go

alter table [sales].[Tbl00049]
  drop constraint [sFK_Tbl00049_parent]
go

alter table [dbo].[Tbl00049]
  drop constraint [PK_Tbl00049]
go

drop index [dbo].[Tbl00049].[IX_Tbl00049_code]
go

drop table [dbo].[Tbl00049]
go

alter table [dbo].[Tbl00055]
  drop constraint [FK_Tbl00055_parent]
go

alter table [dbo].[Tbl00056]
  drop constraint [FK_Tbl00056_parent]
go

alter table [dbo].[Tbl00054]
  drop constraint [FK_Tbl00054_parent]
go

alter table [dbo].[Tbl00054]
  drop constraint [PK_Tbl00054]
go

drop index [dbo].[Tbl00054].[IX_Tbl00054_code]
go

alter table [dbo].[Tbl00054] drop
  constraint [DF_Tbl00054_created]
go

drop table [dbo].[Tbl00054]
go

alter table [dbo].[Tbl00057]
  drop constraint [FK_Tbl00057_parent]
go

alter table [dbo].[Tbl00058]
  drop constraint [FK_Tbl00058_parent]
go

alter table [dbo].[Tbl00056]
  drop constraint [PK_Tbl00056]
go

drop index [dbo].[Tbl00056].[IX_Tbl00056_code]
go

alter table [dbo].[Tbl00056] drop
  constraint [DF_Tbl00056_created]
go

drop table [dbo].[Tbl00056]
go

alter table [dbo].[Tbl00062]
  drop constraint [FK_Tbl00062_parent]
go

alter table [dbo].[Tbl00062]
  drop constraint [PK_Tbl00062]
go

drop index [dbo].[Tbl00062].[IX_Tbl00062_code]
go

alter table [dbo].[Tbl00062] drop
  constraint [DF_Tbl00062_created]
go

drop table [dbo].[Tbl00062]
go

alter table [dbo].[Tbl00066]
  drop constraint [FK_Tbl00066_parent]
go

alter table [dbo].[Tbl00064]
  drop constraint [PK_Tbl00064]
go

drop index [dbo].[Tbl00064].[IX_Tbl00064_code]
go

alter table [dbo].[Tbl00064] drop
  constraint [DF_Tbl00064_created]
go

drop table [dbo].[Tbl00064]
go

drop table [dbo].[Tbl00065]
go

alter table [dbo].[Tbl00067]
  drop constraint [FK_Tbl00067_parent]
go

alter table [dbo].[Tbl00068]
  drop constraint [FK_Tbl00068_parent]
go

alter table [dbo].[Tbl00066]
  drop constraint [PK_Tbl00066]
go

drop index [dbo].[Tbl00066].[IX_Tbl00066_code]
go

alter table [dbo].[Tbl00066] drop
  constraint [DF_Tbl00066_created]
go

drop table [dbo].[Tbl00066]
go

alter table [dbo].[Tbl00073]
  drop constraint [FK_Tbl00073_parent]
go

alter table [dbo].[Tbl00074]
  drop constraint [FK_Tbl00074_parent]
go

alter table [dbo].[Tbl00072]
  drop constraint [FK_Tbl00072_parent]
go

alter table [dbo].[Tbl00072]
  drop constraint [PK_Tbl00072]
go

drop index [dbo].[Tbl00072].[IX_Tbl00072_code]
go

alter table [dbo].[Tbl00072] drop
  constraint [DF_Tbl00072_created]
go

drop table [dbo].[Tbl00072]
go

alter table [dbo].[Tbl00076]
  drop constraint [FK_Tbl00076_parent]
go

alter table [sales].[Tbl00071]
  drop constraint [sFK_Tbl00071_parent_across]
go

alter table [sales].[Tbl00074]
  drop constraint [sFK_Tbl00074_parent]
go

alter table [dbo].[Tbl00074]
  drop constraint [PK_Tbl00074]
go

drop index [dbo].[Tbl00074].[IX_Tbl00074_code]
go

alter table [dbo].[Tbl00074] drop
  constraint [DF_Tbl00074_created]
go

drop table [dbo].[Tbl00074]
go

alter table [dbo].[Tbl00077]
  drop constraint [PK_Tbl00077]
go

drop index [dbo].[Tbl00077].[IX_Tbl00077_code]
go

alter table [dbo].[Tbl00077] drop
  constraint [DF_Tbl00077_created]
go

drop table [dbo].[Tbl00077]
go

alter table [dbo].[Tbl00079]
  drop constraint [PK_Tbl00079]
go

drop index [dbo].[Tbl00079].[IX_Tbl00079_code]
go

alter table [dbo].[Tbl00079] drop
  constraint [DF_Tbl00079_created]
go

drop table [dbo].[Tbl00079]
go

drop table [dbo].[Tbl00081]
go

drop table [dbo].[Tbl00083]
go

alter table [dbo].[Tbl00085]
  drop constraint [PK_Tbl00085]
go

drop index [dbo].[Tbl00085].[IX_Tbl00085_code]
go

drop table [dbo].[Tbl00085]
go

alter table [dbo].[Tbl00089]
  drop constraint [FK_Tbl00089_parent]
go

alter table [dbo].[Tbl00090]
  drop constraint [FK_Tbl00090_parent]
go

alter table [dbo].[Tbl00088]
  drop constraint [FK_Tbl00088_parent]
go

alter table [dbo].[Tbl00088]
  drop constraint [PK_Tbl00088]
go

drop index [dbo].[Tbl00088].[IX_Tbl00088_code]
go

alter table [dbo].[Tbl00088] drop
  constraint [DF_Tbl00088_created]
go

drop table [dbo].[Tbl00088]
go

alter table [dbo].[Tbl00089]
  drop constraint [PK_Tbl00089]
go

drop index [dbo].[Tbl00089].[IX_Tbl00089_code]
go

alter table [dbo].[Tbl00089] drop
  constraint [DF_Tbl00089_created]
go

drop table [dbo].[Tbl00089]
go

alter table [dbo].[Tbl00090]
  drop constraint [PK_Tbl00090]
go

drop index [dbo].[Tbl00090].[IX_Tbl00090_code]
go

alter table [dbo].[Tbl00090] drop
  constraint [DF_Tbl00090_created]
go

drop table [dbo].[Tbl00090]
go

drop table [dbo].[Tbl00093]
go

alter table [dbo].[Tbl00096]
  drop constraint [FK_Tbl00096_parent]
go

alter table [dbo].[Tbl00094]
  drop constraint [PK_Tbl00094]
go

drop index [dbo].[Tbl00094].[IX_Tbl00094_code]
go

alter table [dbo].[Tbl00094] drop
  constraint [DF_Tbl00094_created]
go

drop table [dbo].[Tbl00094]
go

alter table [dbo].[Tbl00099]
  drop constraint [FK_Tbl00099_parent]
go

alter table [dbo].[Tbl00100]
  drop constraint [FK_Tbl00100_parent]
go

alter table [dbo].[Tbl00098]
  drop constraint [FK_Tbl00098_parent]
go

alter table [dbo].[Tbl00098]
  drop constraint [PK_Tbl00098]
go

drop index [dbo].[Tbl00098].[IX_Tbl00098_code]
go

alter table [dbo].[Tbl00098] drop
  constraint [DF_Tbl00098_created]
go

drop table [dbo].[Tbl00098]
go

alter table [dbo].[Tbl00099]
  drop constraint [PK_Tbl00099]
go

drop index [dbo].[Tbl00099].[IX_Tbl00099_code]
go

alter table [dbo].[Tbl00099] drop
  constraint [DF_Tbl00099_created]
go

drop table [dbo].[Tbl00099]
go

alter table [dbo].[Tbl00100]
  drop constraint [PK_Tbl00100]
go

drop index [dbo].[Tbl00100].[IX_Tbl00100_code]
go

alter table [dbo].[Tbl00100] drop
  constraint [DF_Tbl00100_created]
go

drop table [dbo].[Tbl00100]
go

alter table [dbo].[Tbl00105]
  drop constraint [FK_Tbl00105_parent]
go

alter table [dbo].[Tbl00106]
  drop constraint [FK_Tbl00106_parent]
go

alter table [dbo].[Tbl00104]
  drop constraint [FK_Tbl00104_parent]
go

alter table [dbo].[Tbl00104]
  drop constraint [PK_Tbl00104]
go

drop index [dbo].[Tbl00104].[IX_Tbl00104_code]
go

alter table [dbo].[Tbl00104] drop
  constraint [DF_Tbl00104_created]
go

drop table [dbo].[Tbl00104]
go

alter table [dbo].[Tbl00105]
  drop constraint [PK_Tbl00105]
go

drop index [dbo].[Tbl00105].[IX_Tbl00105_code]
go

drop table [dbo].[Tbl00105]
go

alter table [dbo].[Tbl00106]
  drop constraint [PK_Tbl00106]
go

drop index [dbo].[Tbl00106].[IX_Tbl00106_code]
go

alter table [dbo].[Tbl00106] drop
  constraint [DF_Tbl00106_created]
go

drop table [dbo].[Tbl00106]
go

alter table [dbo].[Tbl00113]
  drop constraint [FK_Tbl00113_parent]
go

alter table [dbo].[Tbl00114]
  drop constraint [FK_Tbl00114_parent]
go

alter table [dbo].[Tbl00112]
  drop constraint [PK_Tbl00112]
go

drop index [dbo].[Tbl00112].[IX_Tbl00112_code]
go

alter table [dbo].[Tbl00112] drop
  constraint [DF_Tbl00112_created]
go

drop table [dbo].[Tbl00112]
go

alter table [sales].[Tbl00113]
  drop constraint [sFK_Tbl00113_parent]
go

alter table [dbo].[Tbl00113]
  drop constraint [PK_Tbl00113]
go

drop index [dbo].[Tbl00113].[IX_Tbl00113_code]
go

alter table [dbo].[Tbl00113] drop
  constraint [DF_Tbl00113_created]
go

drop table [dbo].[Tbl00113]
go

alter table [dbo].[Tbl00117]
  drop constraint [FK_Tbl00117_parent]
go

alter table [dbo].[Tbl00118]
  drop constraint [FK_Tbl00118_parent]
go

alter table [sales].[Tbl00113]
  drop constraint [sFK_Tbl00113_parent_across]
go

alter table [sales].[Tbl00116]
  drop constraint [sFK_Tbl00116_parent]
go

alter table [dbo].[Tbl00116]
  drop constraint [FK_Tbl00116_parent]
go

alter table [dbo].[Tbl00116]
  drop constraint [PK_Tbl00116]
go

drop index [dbo].[Tbl00116].[IX_Tbl00116_code]
go

alter table [dbo].[Tbl00116] drop
  constraint [DF_Tbl00116_created]
go

drop table [dbo].[Tbl00116]
go

alter table [dbo].[Tbl00117]
  drop constraint [PK_Tbl00117]
go

drop index [dbo].[Tbl00117].[IX_Tbl00117_code]
go

alter table [dbo].[Tbl00117] drop
  constraint [DF_Tbl00117_created]
go

drop table [dbo].[Tbl00117]
go

drop table [dbo].[Tbl00119]
go

alter table [sales].[Tbl00000]
  drop constraint [sFK_Tbl00000_parent_across]
go

alter table [sales].[Tbl00000]
  drop constraint [sPK_Tbl00000]
go

drop index [sales].[Tbl00000].[sIX_Tbl00000_code]
go

alter table [sales].[Tbl00000] drop
  constraint [sDF_Tbl00000_created]
go

drop table [sales].[Tbl00000]
go

drop table [sales].[Tbl00016]
go

drop table [sales].[Tbl00019]
go

drop table [sales].[Tbl00022]
go

drop table [sales].[Tbl00025]
go

drop table [sales].[Tbl00032]
go

drop table [sales].[Tbl00036]
go

alter table [sales].[Tbl00040]
  drop constraint [sPK_Tbl00040]
go

drop index [sales].[Tbl00040].[sIX_Tbl00040_code]
go

alter table [sales].[Tbl00040] drop
  constraint [sDF_Tbl00040_created]
go

drop table [sales].[Tbl00040]
go

alter table [sales].[Tbl00046]
  drop constraint [sPK_Tbl00046]
go

drop index [sales].[Tbl00046].[sIX_Tbl00046_code]
go

alter table [sales].[Tbl00046] drop
  constraint [sDF_Tbl00046_created]
go

drop table [sales].[Tbl00046]
go

alter table [sales].[Tbl00049]
  drop constraint [sFK_Tbl00049_parent_across]
go

alter table [sales].[Tbl00049]
  drop constraint [sPK_Tbl00049]
go

drop index [sales].[Tbl00049].[sIX_Tbl00049_code]
go

drop table [sales].[Tbl00049]
go

drop table [sales].[Tbl00062]
go

drop table [sales].[Tbl00065]
go

alter table [sales].[Tbl00074]
  drop constraint [sPK_Tbl00074]
go

drop index [sales].[Tbl00074].[sIX_Tbl00074_code]
go

alter table [sales].[Tbl00074] drop
  constraint [sDF_Tbl00074_created]
go

drop table [sales].[Tbl00074]
go

drop table [sales].[Tbl00078]
go

drop table [sales].[Tbl00081]
go

drop table [sales].[Tbl00084]
go

drop table [sales].[Tbl00087]
go

drop table [sales].[Tbl00090]
go

drop table [sales].[Tbl00093]
go

drop table [sales].[Tbl00097]
go

drop table [sales].[Tbl00100]
go

drop table [sales].[Tbl00103]
go

drop table [sales].[Tbl00106]
go

drop table [sales].[Tbl00109]
go

alter table [sales].[Tbl00113]
  drop constraint [sPK_Tbl00113]
go

drop index [sales].[Tbl00113].[sIX_Tbl00113_code]
go

alter table [sales].[Tbl00113] drop
  constraint [sDF_Tbl00113_created]
go

drop table [sales].[Tbl00113]
go

alter table [sales].[Tbl00116]
  drop constraint [sPK_Tbl00116]
go

drop index [sales].[Tbl00116].[sIX_Tbl00116_code]
go

alter table [sales].[Tbl00116] drop
  constraint [sDF_Tbl00116_created]
go

drop table [sales].[Tbl00116]
go

drop table [sales].[Tbl00119]
go

create table [dbo].[Tbl00000] (
  [id] [int] not null,
  [parent_id] [int] null,
  [code] [varchar](20) not null,
  [name] [nvarchar](100) null,
  [amount] [decimal](12, 2) not null,
  [created] [datetime] not null,
  [flag] [bit] not null,
  [note] [varchar](400) null
)
go

create table [dbo].[Tbl00001] (
  [id] [int] not null,
  [parent_id] [int] null,
  [code] [varchar](20) not null,
  [name] [nvarchar](100) null,
  [amount] [decimal](12, 2) not null,
  [created] [datetime] not null,
  [flag] [bit] not null,
  [note] [varchar](200) null
)
go

create table [dbo].[Tbl00002] (
  [id] [int] not null,
  [parent_id] [int] null,
  [code] [varchar](20) not null,
  [name] [nvarchar](100) null,
  [amount] [decimal](12, 2) not null,
  [created] [datetime] not null,
  [flag] [bit] not null,
  [note] [varchar](200) null,
  [extra] [int] null
)
go

create table [dbo].[Tbl00004] (
  [id] [int] not null,
  [parent_id] [int] null,
  [code] [varchar](20) not null,
  [name] [nvarchar](100) null,
  [amount] [decimal](12, 2) not null,
  [created] [datetime] not null,
  [flag] [bit] not null,
  [note] [varchar](200) null,
  [extra] [int] null
)
go

create table [dbo].[Tbl00008] (
  [id] [int] not null,
  [parent_id] [int] null,
  [code] [varchar](20) not null,
  [name] [nvarchar](100) null,
  [amount] [decimal](12, 2) not null,
  [created] [datetime] not null,
  [flag] [bit] not null,
  [note] [varchar](400) null
)
go

create table [dbo].[Tbl00010] (
  [id] [int] not null,
  [parent_id] [int] null,
  [code] [varchar](20) not null,
  [name] [nvarchar](100) null,
  [amount] [decimal](12, 2) not null,
  [created] [datetime] not null,
  [flag] [bit] not null,
  [note] [varchar](400) null
)
go

create table [dbo].[Tbl00013] (
  [id] [int] not null,
  [parent_id] [int] null,
  [code] [varchar](20) not null,
  [name] [nvarchar](100) null,
  [amount] [decimal](12, 2) not null,
  [created] [datetime] not null,
  [flag] [bit] not null,
  [note] [varchar](200) null
)
go

create table [dbo].[Tbl00014] (
  [id] [int] not null,
  [parent_id] [int] null,
  [code] [varchar](20) not null,
  [name] [nvarchar](100) null,
  [amount] [decimal](12, 2) not null,
  [created] [datetime] not null,
  [flag] [bit] not null,
  [note] [varchar](200) null
)
go

create table [dbo].[Tbl00018] (
  [id] [int] not null,
  [parent_id] [int] null,
  [code] [varchar](20) not null,
  [name] [nvarchar](100) null,
  [amount] [decimal](12, 2) not null,
  [created] [datetime] not null,
  [flag] [bit] not null,
  [note] [varchar](400) null
)
go

create table [dbo].[Tbl00020] (
  [id] [int] not null,
  [parent_id] [int] null,
  [code] [varchar](20) not null,
  [name] [nvarchar](100) null,
  [amount] [decimal](12, 2) not null,
  [created] [datetime] not null,
  [flag] [bit] not null,
  [note] [varchar](200) null,
  [extra] [int] null
)
go

create table [dbo].[Tbl00024] (
  [id] [int] not null,
  [parent_id] [int] null,
  [code] [varchar](20) not null,
  [name] [nvarchar](100) null,
  [amount] [decimal](12, 2) not null,
  [created] [datetime] not null,
  [flag] [bit] not null,
  [note] [varchar](200) null
)
go

create table [dbo].[Tbl00026] (
  [id] [int] not null,
  [parent_id] [int] null,
  [code] [varchar](20) not null,
  [name] [nvarchar](100) null,
  [amount] [decimal](12, 2) not null,
  [created] [datetime] not null,
  [flag] [bit] not null,
  [note] [varchar](200) null,
  [extra] [int] null
)
go

create table [dbo].[Tbl00031] (
  [id] [int] not null,
  [parent_id] [int] null,
  [code] [varchar](20) not null,
  [name] [nvarchar](100) null,
  [amount] [decimal](12, 2) not null,
  [created] [datetime] not null,
  [flag] [bit] not null,
  [note] [varchar](200) null
)
go

create table [dbo].[Tbl00032] (
  [id] [int] not null,
  [parent_id] [int] null,
  [code] [varchar](20) not null,
  [name] [nvarchar](100) null,
  [amount] [decimal](12, 2) not null,
  [created] [datetime] not null,
  [flag] [bit] not null,
  [note] [varchar](200) null,
  [extra] [int] null
)
go

create table [dbo].[Tbl00034] (
  [id] [int] not null,
  [parent_id] [int] null,
  [code] [varchar](20) not null,
  [name] [nvarchar](100) null,
  [amount] [decimal](12, 2) not null,
  [created] [datetime] not null,
  [flag] [bit] not null,
  [note] [varchar](400) null
)
go

create table [dbo].[Tbl00035] (
  [id] [int] not null,
  [parent_id] [int] null,
  [code] [varchar](20) not null,
  [name] [nvarchar](100) null,
  [amount] [decimal](12, 2) not null,
  [created] [datetime] not null,
  [flag] [bit] not null,
  [note] [varchar](200) null
)
go

create table [dbo].[Tbl00036] (
  [id] [int] not null,
  [parent_id] [int] null,
  [code] [varchar](20) not null,
  [name] [nvarchar](100) null,
  [amount] [decimal](12, 2) not null,
  [created] [datetime] not null,
  [flag] [bit] not null,
  [note] [varchar](200) null,
  [extra] [int] null
)
go

create table [dbo].[Tbl00038] (
  [id] [int] not null,
  [parent_id] [int] null,
  [code] [varchar](20) not null,
  [name] [nvarchar](100) null,
  [amount] [decimal](12, 2) not null,
  [created] [datetime] not null,
  [flag] [bit] not null,
  [note] [varchar](200) null
)
go

create table [dbo].[Tbl00039] (
  [id] [int] not null,
  [parent_id] [int] null,
  [code] [varchar](20) not null,
  [name] [nvarchar](100) null,
  [amount] [decimal](12, 2) not null,
  [created] [datetime] not null,
  [flag] [bit] not null,
  [note] [varchar](200) null
)
go

create table [dbo].[Tbl00040] (
  [id] [int] not null,
  [parent_id] [int] null,
  [code] [varchar](20) not null,
  [name] [nvarchar](100) null,
  [amount] [decimal](12, 2) not null,
  [created] [datetime] not null,
  [flag] [bit] not null,
  [note] [varchar](200) null,
  [extra] [int] null
)
go

create table [dbo].[Tbl00041] (
  [id] [int] not null,
  [parent_id] [int] null,
  [code] [varchar](20) not null,
  [name] [nvarchar](100) null,
  [amount] [decimal](12, 2) not null,
  [created] [datetime] not null,
  [flag] [bit] not null,
  [note] [varchar](200) null
)
go

create table [dbo].[Tbl00042] (
  [id] [int] not null,
  [parent_id] [int] null,
  [code] [varchar](20) not null,
  [name] [nvarchar](100) null,
  [amount] [decimal](12, 2) not null,
  [created] [datetime] not null,
  [flag] [bit] not null,
  [note] [varchar](200) null
)
go

create table [dbo].[Tbl00044] (
  [id] [int] not null,
  [parent_id] [int] null,
  [code] [varchar](20) not null,
  [name] [nvarchar](100) null,
  [amount] [decimal](12, 2) not null,
  [created] [datetime] not null,
  [flag] [bit] not null,
  [note] [varchar](200) null,
  [extra] [int] null
)
go

create table [dbo].[Tbl00046] (
  [id] [int] not null,
  [parent_id] [int] null,
  [code] [varchar](20) not null,
  [name] [nvarchar](100) null,
  [amount] [decimal](12, 2) not null,
  [created] [datetime] not null,
  [flag] [bit] not null,
  [note] [varchar](400) null
)
go

create table [dbo].[Tbl00048] (
  [id] [int] not null,
  [parent_id] [int] null,
  [code] [varchar](20) not null,
  [name] [nvarchar](100) null,
  [amount] [decimal](12, 2) not null,
  [created] [datetime] not null,
  [flag] [bit] not null,
  [note] [varchar](400) null
)
go

create table [dbo].[Tbl00049] (
  [id] [int] not null,
  [parent_id] [int] null,
  [code] [varchar](20) not null,
  [name] [nvarchar](100) null,
  [amount] [decimal](12, 2) not null,
  [created] [datetime] not null,
  [flag] [bit] not null,
  [note] [varchar](200) null
)
go

create table [dbo].[Tbl00054] (
  [id] [int] not null,
  [parent_id] [int] null,
  [code] [varchar](20) not null,
  [name] [nvarchar](100) null,
  [amount] [decimal](12, 2) not null,
  [created] [datetime] not null,
  [flag] [bit] not null,
  [note] [varchar](400) null
)
go

create table [dbo].[Tbl00056] (
  [id] [int] not null,
  [parent_id] [int] null,
  [code] [varchar](20) not null,
  [name] [nvarchar](100) null,
  [amount] [decimal](12, 2) not null,
  [created] [datetime] not null,
  [flag] [bit] not null,
  [note] [varchar](400) null
)
go

create table [dbo].[Tbl00059] (
  [id] [int] not null,
  [parent_id] [int] null,
  [code] [varchar](20) not null,
  [name] [nvarchar](100) null,
  [amount] [decimal](12, 2) not null,
  [created] [datetime] not null,
  [flag] [bit] not null,
  [note] [varchar](200) null
)
go

create table [dbo].[Tbl00062] (
  [id] [int] not null,
  [parent_id] [int] null,
  [code] [varchar](20) not null,
  [name] [nvarchar](100) null,
  [amount] [decimal](12, 2) not null,
  [created] [datetime] not null,
  [flag] [bit] not null,
  [note] [varchar](400) null
)
go

create table [dbo].[Tbl00064] (
  [id] [int] not null,
  [parent_id] [int] null,
  [code] [varchar](20) not null,
  [name] [nvarchar](100) null,
  [amount] [decimal](12, 2) not null,
  [created] [datetime] not null,
  [flag] [bit] not null,
  [note] [varchar](200) null,
  [extra] [int] null
)
go

create table [dbo].[Tbl00066] (
  [id] [int] not null,
  [parent_id] [int] null,
  [code] [varchar](20) not null,
  [name] [nvarchar](100) null,
  [amount] [decimal](12, 2) not null,
  [created] [datetime] not null,
  [flag] [bit] not null,
  [note] [varchar](200) null,
  [extra] [int] null
)
go

create table [dbo].[Tbl00072] (
  [id] [int] not null,
  [parent_id] [int] null,
  [code] [varchar](20) not null,
  [name] [nvarchar](100) null,
  [amount] [decimal](12, 2) not null,
  [created] [datetime] not null,
  [flag] [bit] not null,
  [note] [varchar](200) null,
  [extra] [int] null
)
go

create table [dbo].[Tbl00074] (
  [id] [int] not null,
  [parent_id] [int] null,
  [code] [varchar](20) not null,
  [name] [nvarchar](100) null,
  [amount] [decimal](12, 2) not null,
  [created] [datetime] not null,
  [flag] [bit] not null,
  [note] [varchar](400) null
)
go

create table [dbo].[Tbl00075] (
  [id] [int] not null,
  [parent_id] [int] null,
  [code] [varchar](20) not null,
  [name] [nvarchar](100) null,
  [amount] [decimal](12, 2) not null,
  [created] [datetime] not null,
  [flag] [bit] not null,
  [note] [varchar](200) null
)
go

create table [dbo].[Tbl00077] (
  [id] [int] not null,
  [parent_id] [int] null,
  [code] [varchar](20) not null,
  [name] [nvarchar](100) null,
  [amount] [decimal](12, 2) not null,
  [created] [datetime] not null,
  [flag] [bit] not null,
  [note] [varchar](200) null,
  [extra] [int] null
)
go

create table [dbo].[Tbl00079] (
  [id] [int] not null,
  [parent_id] [int] null,
  [code] [varchar](20) not null,
  [name] [nvarchar](100) null,
  [amount] [decimal](12, 2) not null,
  [created] [datetime] not null,
  [flag] [bit] not null,
  [note] [varchar](400) null
)
go

create table [dbo].[Tbl00085] (
  [id] [int] not null,
  [parent_id] [int] null,
  [code] [varchar](20) not null,
  [name] [nvarchar](100) null,
  [amount] [decimal](12, 2) not null,
  [created] [datetime] not null,
  [flag] [bit] not null,
  [note] [varchar](200) null
)
go

create table [dbo].[Tbl00088] (
  [id] [int] not null,
  [parent_id] [int] null,
  [code] [varchar](20) not null,
  [name] [nvarchar](100) null,
  [amount] [decimal](12, 2) not null,
  [created] [datetime] not null,
  [flag] [bit] not null,
  [note] [varchar](200) null,
  [extra] [int] null
)
go

create table [dbo].[Tbl00089] (
  [id] [int] not null,
  [parent_id] [int] null,
  [code] [varchar](20) not null,
  [name] [nvarchar](100) null,
  [amount] [decimal](12, 2) not null,
  [created] [datetime] not null,
  [flag] [bit] not null,
  [note] [varchar](400) null
)
go

create table [dbo].[Tbl00090] (
  [id] [int] not null,
  [parent_id] [int] null,
  [code] [varchar](20) not null,
  [name] [nvarchar](100) null,
  [amount] [decimal](12, 2) not null,
  [created] [datetime] not null,
  [flag] [bit] not null,
  [note] [varchar](200) null,
  [extra] [int] null
)
go

create table [dbo].[Tbl00094] (
  [id] [int] not null,
  [parent_id] [int] null,
  [code] [varchar](20) not null,
  [name] [nvarchar](100) null,
  [amount] [decimal](12, 2) not null,
  [created] [datetime] not null,
  [flag] [bit] not null,
  [note] [varchar](400) null
)
go

create table [dbo].[Tbl00095] (
  [id] [int] not null,
  [parent_id] [int] null,
  [code] [varchar](20) not null,
  [name] [nvarchar](100) null,
  [amount] [decimal](12, 2) not null,
  [created] [datetime] not null,
  [flag] [bit] not null,
  [note] [varchar](200) null
)
go

create table [dbo].[Tbl00098] (
  [id] [int] not null,
  [parent_id] [int] null,
  [code] [varchar](20) not null,
  [name] [nvarchar](100) null,
  [amount] [decimal](12, 2) not null,
  [created] [datetime] not null,
  [flag] [bit] not null,
  [note] [varchar](400) null
)
go

create table [dbo].[Tbl00099] (
  [id] [int] not null,
  [parent_id] [int] null,
  [code] [varchar](20) not null,
  [name] [nvarchar](100) null,
  [amount] [decimal](12, 2) not null,
  [created] [datetime] not null,
  [flag] [bit] not null,
  [note] [varchar](200) null,
  [extra] [int] null
)
go

create table [dbo].[Tbl00100] (
  [id] [int] not null,
  [parent_id] [int] null,
  [code] [varchar](20) not null,
  [name] [nvarchar](100) null,
  [amount] [decimal](12, 2) not null,
  [created] [datetime] not null,
  [flag] [bit] not null,
  [note] [varchar](200) null,
  [extra] [int] null
)
go

create table [dbo].[Tbl00104] (
  [id] [int] not null,
  [parent_id] [int] null,
  [code] [varchar](20) not null,
  [name] [nvarchar](100) null,
  [amount] [decimal](12, 2) not null,
  [created] [datetime] not null,
  [flag] [bit] not null,
  [note] [varchar](200) null,
  [extra] [int] null
)
go

create table [dbo].[Tbl00105] (
  [id] [int] not null,
  [parent_id] [int] null,
  [code] [varchar](20) not null,
  [name] [nvarchar](100) null,
  [amount] [decimal](12, 2) not null,
  [created] [datetime] not null,
  [flag] [bit] not null,
  [note] [varchar](200) null
)
go

create table [dbo].[Tbl00106] (
  [id] [int] not null,
  [parent_id] [int] null,
  [code] [varchar](20) not null,
  [name] [nvarchar](100) null,
  [amount] [decimal](12, 2) not null,
  [created] [datetime] not null,
  [flag] [bit] not null,
  [note] [varchar](400) null
)
go

create table [dbo].[Tbl00111] (
  [id] [int] not null,
  [parent_id] [int] null,
  [code] [varchar](20) not null,
  [name] [nvarchar](100) null,
  [amount] [decimal](12, 2) not null,
  [created] [datetime] not null,
  [flag] [bit] not null,
  [note] [varchar](200) null
)
go

create table [dbo].[Tbl00112] (
  [id] [int] not null,
  [parent_id] [int] null,
  [code] [varchar](20) not null,
  [name] [nvarchar](100) null,
  [amount] [decimal](12, 2) not null,
  [created] [datetime] not null,
  [flag] [bit] not null,
  [note] [varchar](400) null
)
go

create table [dbo].[Tbl00113] (
  [id] [int] not null,
  [parent_id] [int] null,
  [code] [varchar](20) not null,
  [name] [nvarchar](100) null,
  [amount] [decimal](12, 2) not null,
  [created] [datetime] not null,
  [flag] [bit] not null,
  [note] [varchar](400) null
)
go

create table [dbo].[Tbl00116] (
  [id] [int] not null,
  [parent_id] [int] null,
  [code] [varchar](20) not null,
  [name] [nvarchar](100) null,
  [amount] [decimal](12, 2) not null,
  [created] [datetime] not null,
  [flag] [bit] not null,
  [note] [varchar](400) null
)
go

create table [dbo].[Tbl00117] (
  [id] [int] not null,
  [parent_id] [int] null,
  [code] [varchar](20) not null,
  [name] [nvarchar](100) null,
  [amount] [decimal](12, 2) not null,
  [created] [datetime] not null,
  [flag] [bit] not null,
  [note] [varchar](400) null
)
go

create table [sales].[Tbl00000] (
  [id] [int] not null,
  [parent_id] [int] null,
  [code] [varchar](20) not null,
  [name] [nvarchar](100) null,
  [amount] [decimal](12, 2) not null,
  [created] [datetime] not null,
  [flag] [bit] not null,
  [note] [varchar](400) null
)
go

create table [sales].[Tbl00015] (
  [id] [int] not null,
  [parent_id] [int] null,
  [code] [varchar](20) not null,
  [name] [nvarchar](100) null,
  [amount] [decimal](12, 2) not null,
  [created] [datetime] not null,
  [flag] [bit] not null,
  [note] [varchar](200) null
)
go

create table [sales].[Tbl00018] (
  [id] [int] not null,
  [parent_id] [int] null,
  [code] [varchar](20) not null,
  [name] [nvarchar](100) null,
  [amount] [decimal](12, 2) not null,
  [created] [datetime] not null,
  [flag] [bit] not null,
  [note] [varchar](400) null
)
go

create table [sales].[Tbl00021] (
  [id] [int] not null,
  [parent_id] [int] null,
  [code] [varchar](20) not null,
  [name] [nvarchar](100) null,
  [amount] [decimal](12, 2) not null,
  [created] [datetime] not null,
  [flag] [bit] not null,
  [note] [varchar](200) null
)
go

create table [sales].[Tbl00024] (
  [id] [int] not null,
  [parent_id] [int] null,
  [code] [varchar](20) not null,
  [name] [nvarchar](100) null,
  [amount] [decimal](12, 2) not null,
  [created] [datetime] not null,
  [flag] [bit] not null,
  [note] [varchar](200) null
)
go

create table [sales].[Tbl00031] (
  [id] [int] not null,
  [parent_id] [int] null,
  [code] [varchar](20) not null,
  [name] [nvarchar](100) null,
  [amount] [decimal](12, 2) not null,
  [created] [datetime] not null,
  [flag] [bit] not null,
  [note] [varchar](200) null
)
go

create table [sales].[Tbl00034] (
  [id] [int] not null,
  [parent_id] [int] null,
  [code] [varchar](20) not null,
  [name] [nvarchar](100) null,
  [amount] [decimal](12, 2) not null,
  [created] [datetime] not null,
  [flag] [bit] not null,
  [note] [varchar](400) null
)
go

create table [sales].[Tbl00037] (
  [id] [int] not null,
  [parent_id] [int] null,
  [code] [varchar](20) not null,
  [name] [nvarchar](100) null,
  [amount] [decimal](12, 2) not null,
  [created] [datetime] not null,
  [flag] [bit] not null,
  [note] [varchar](200) null
)
go

create table [sales].[Tbl00040] (
  [id] [int] not null,
  [parent_id] [int] null,
  [code] [varchar](20) not null,
  [name] [nvarchar](100) null,
  [amount] [decimal](12, 2) not null,
  [created] [datetime] not null,
  [flag] [bit] not null,
  [note] [varchar](200) null,
  [extra] [int] null
)
go

create table [sales].[Tbl00046] (
  [id] [int] not null,
  [parent_id] [int] null,
  [code] [varchar](20) not null,
  [name] [nvarchar](100) null,
  [amount] [decimal](12, 2) not null,
  [created] [datetime] not null,
  [flag] [bit] not null,
  [note] [varchar](400) null
)
go

create table [sales].[Tbl00049] (
  [id] [int] not null,
  [parent_id] [int] null,
  [code] [varchar](20) not null,
  [name] [nvarchar](100) null,
  [amount] [decimal](12, 2) not null,
  [created] [datetime] not null,
  [flag] [bit] not null,
  [note] [varchar](200) null
)
go

create table [sales].[Tbl00061] (
  [id] [int] not null,
  [parent_id] [int] null,
  [code] [varchar](20) not null,
  [name] [nvarchar](100) null,
  [amount] [decimal](12, 2) not null,
  [created] [datetime] not null,
  [flag] [bit] not null,
  [note] [varchar](200) null
)
go

create table [sales].[Tbl00064] (
  [id] [int] not null,
  [parent_id] [int] null,
  [code] [varchar](20) not null,
  [name] [nvarchar](100) null,
  [amount] [decimal](12, 2) not null,
  [created] [datetime] not null,
  [flag] [bit] not null,
  [note] [varchar](200) null,
  [extra] [int] null
)
go

create table [sales].[Tbl00074] (
  [id] [int] not null,
  [parent_id] [int] null,
  [code] [varchar](20) not null,
  [name] [nvarchar](100) null,
  [amount] [decimal](12, 2) not null,
  [created] [datetime] not null,
  [flag] [bit] not null,
  [note] [varchar](400) null
)
go

create table [sales].[Tbl00077] (
  [id] [int] not null,
  [parent_id] [int] null,
  [code] [varchar](20) not null,
  [name] [nvarchar](100) null,
  [amount] [decimal](12, 2) not null,
  [created] [datetime] not null,
  [flag] [bit] not null,
  [note] [varchar](200) null,
  [extra] [int] null
)
go

create table [sales].[Tbl00080] (
  [id] [int] not null,
  [parent_id] [int] null,
  [code] [varchar](20) not null,
  [name] [nvarchar](100) null,
  [amount] [decimal](12, 2) not null,
  [created] [datetime] not null,
  [flag] [bit] not null,
  [note] [varchar](200) null
)
go

create table [sales].[Tbl00085] (
  [id] [int] not null,
  [parent_id] [int] null,
  [code] [varchar](20) not null,
  [name] [nvarchar](100) null,
  [amount] [decimal](12, 2) not null,
  [created] [datetime] not null,
  [flag] [bit] not null,
  [note] [varchar](200) null
)
go

create table [sales].[Tbl00088] (
  [id] [int] not null,
  [parent_id] [int] null,
  [code] [varchar](20) not null,
  [name] [nvarchar](100) null,
  [amount] [decimal](12, 2) not null,
  [created] [datetime] not null,
  [flag] [bit] not null,
  [note] [varchar](200) null,
  [extra] [int] null
)
go

create table [sales].[Tbl00091] (
  [id] [int] not null,
  [parent_id] [int] null,
  [code] [varchar](20) not null,
  [name] [nvarchar](100) null,
  [amount] [decimal](12, 2) not null,
  [created] [datetime] not null,
  [flag] [bit] not null,
  [note] [varchar](200) null
)
go

create table [sales].[Tbl00095] (
  [id] [int] not null,
  [parent_id] [int] null,
  [code] [varchar](20) not null,
  [name] [nvarchar](100) null,
  [amount] [decimal](12, 2) not null,
  [created] [datetime] not null,
  [flag] [bit] not null,
  [note] [varchar](200) null
)
go

create table [sales].[Tbl00098] (
  [id] [int] not null,
  [parent_id] [int] null,
  [code] [varchar](20) not null,
  [name] [nvarchar](100) null,
  [amount] [decimal](12, 2) not null,
  [created] [datetime] not null,
  [flag] [bit] not null,
  [note] [varchar](400) null
)
go

create table [sales].[Tbl00101] (
  [id] [int] not null,
  [parent_id] [int] null,
  [code] [varchar](20) not null,
  [name] [nvarchar](100) null,
  [amount] [decimal](12, 2) not null,
  [created] [datetime] not null,
  [flag] [bit] not null,
  [note] [varchar](200) null
)
go

create table [sales].[Tbl00104] (
  [id] [int] not null,
  [parent_id] [int] null,
  [code] [varchar](20) not null,
  [name] [nvarchar](100) null,
  [amount] [decimal](12, 2) not null,
  [created] [datetime] not null,
  [flag] [bit] not null,
  [note] [varchar](200) null,
  [extra] [int] null
)
go

create table [sales].[Tbl00107] (
  [id] [int] not null,
  [parent_id] [int] null,
  [code] [varchar](20) not null,
  [name] [nvarchar](100) null,
  [amount] [decimal](12, 2) not null,
  [created] [datetime] not null,
  [flag] [bit] not null,
  [note] [varchar](200) null
)
go

create table [sales].[Tbl00110] (
  [id] [int] not null,
  [parent_id] [int] null,
  [code] [varchar](20) not null,
  [name] [nvarchar](100) null,
  [amount] [decimal](12, 2) not null,
  [created] [datetime] not null,
  [flag] [bit] not null,
  [note] [varchar](200) null
)
go

create table [sales].[Tbl00113] (
  [id] [int] not null,
  [parent_id] [int] null,
  [code] [varchar](20) not null,
  [name] [nvarchar](100) null,
  [amount] [decimal](12, 2) not null,
  [created] [datetime] not null,
  [flag] [bit] not null,
  [note] [varchar](400) null
)
go

create table [sales].[Tbl00116] (
  [id] [int] not null,
  [parent_id] [int] null,
  [code] [varchar](20) not null,
  [name] [nvarchar](100) null,
  [amount] [decimal](12, 2) not null,
  [created] [datetime] not null,
  [flag] [bit] not null,
  [note] [varchar](400) null
)
go

set ansi_nulls ON
set quoted_identifier ON
go

create view dbo.vTbl00001 as
select t.id, t.code, t.name, t.amount
from dbo.Tbl00002 t
where t.flag = 1
go

set ansi_nulls ON
set quoted_identifier ON
go

create view dbo.vTbl00002 as
select t.id, t.code, t.name, t.amount
from dbo.Tbl00004 t
where t.flag = 1
go

set ansi_nulls ON
set quoted_identifier ON
go

create view dbo.vTbl00005 as
select t.id, t.code, t.name, t.amount
from dbo.Tbl00010 t
where t.flag = 1
go

set ansi_nulls ON
set quoted_identifier ON
go

create view dbo.vTbl00007 as
select t.id, t.code, t.name, t.amount
from dbo.Tbl00014 t
where t.flag = 1
go

set ansi_nulls ON
set quoted_identifier ON
go

create view dbo.vTbl00009 as
select t.id, t.code, t.name, t.amount
from dbo.Tbl00018 t
where t.flag = 1
go

set ansi_nulls ON
set quoted_identifier ON
go

create view dbo.vTbl00012 as
select t.id, t.code, t.name, t.amount
from dbo.Tbl00024 t
where t.flag = 1
go

set ansi_nulls ON
set quoted_identifier ON
go

create view dbo.vTbl00014 as
select t.id, t.code, t.name, t.amount
from dbo.Tbl00028 t
where t.flag = 1
go

set ansi_nulls ON
set quoted_identifier ON
go

create view dbo.vTbl00015 as
select t.id, t.code, t.name, t.amount
from dbo.Tbl00030 t
where t.flag = 1
go

set ansi_nulls ON
set quoted_identifier ON
go

create view dbo.vTbl00016 as
select t.id, t.code, t.name, t.amount
from dbo.Tbl00032 t
where t.flag = 1
go

set ansi_nulls ON
set quoted_identifier ON
go

create view dbo.vTbl00017 as
select t.id, t.code, t.name, t.amount
from dbo.Tbl00034 t
where t.flag = 1
go

set ansi_nulls ON
set quoted_identifier ON
go

create view dbo.vTbl00018 as
select t.id, t.code, t.name, t.amount
from dbo.Tbl00036 t
where t.flag = 1
go

set ansi_nulls ON
set quoted_identifier ON
go

create view dbo.vTbl00020 as
select t.id, t.code, t.name, t.amount
from dbo.Tbl00040 t
where t.flag = 1
go

set ansi_nulls ON
set quoted_identifier ON
go

create view dbo.vTbl00024 as
select t.id, t.code, t.name, t.amount
from dbo.Tbl00048 t
where t.flag = 1
go

set ansi_nulls ON
set quoted_identifier ON
go

create view dbo.vTbl00025 as
select t.id, t.code, t.name, t.amount
from dbo.Tbl00050 t
where t.flag = 1
go

set ansi_nulls ON
set quoted_identifier ON
go

create view dbo.vTbl00026 as
select t.id, t.code, t.name, t.amount
from dbo.Tbl00052 t
where t.flag = 1
go

set ansi_nulls ON
set quoted_identifier ON
go

create view dbo.vTbl00028 as
select t.id, t.code, t.name, t.amount
from dbo.Tbl00056 t
where t.flag = 1
go

set ansi_nulls ON
set quoted_identifier ON
go

create view dbo.vTbl00029 as
select t.id, t.code, t.name, t.amount
from dbo.Tbl00058 t
where t.flag = 1
go

set ansi_nulls ON
set quoted_identifier ON
go

create view dbo.vTbl00030 as
select t.id, t.code, t.name, t.amount
from dbo.Tbl00060 t
where t.flag = 1
go

set ansi_nulls ON
set quoted_identifier ON
go

create view dbo.vTbl00031 as
select t.id, t.code, t.name, t.amount
from dbo.Tbl00062 t
where t.flag = 1
go

set ansi_nulls ON
set quoted_identifier ON
go

create view dbo.vTbl00035 as
select t.id, t.code, t.name, t.amount
from dbo.Tbl00070 t
where t.flag = 1
go

set ansi_nulls ON
set quoted_identifier ON
go

create view dbo.vTbl00036 as
select t.id, t.code, t.name, t.amount
from dbo.Tbl00072 t
where t.flag = 1
go

set ansi_nulls ON
set quoted_identifier ON
go

create view dbo.vTbl00038 as
select t.id, t.code, t.name, t.amount
from dbo.Tbl00076 t
where t.flag = 1
go

set ansi_nulls ON
set quoted_identifier ON
go

create view dbo.vTbl00039 as
select t.id, t.code, t.name, t.amount
from dbo.Tbl00078 t
where t.flag = 1
go

set ansi_nulls ON
set quoted_identifier ON
go

create view dbo.vTbl00040 as
select t.id, t.code, t.name, t.amount
from dbo.Tbl00080 t
where t.flag = 1
go

set ansi_nulls ON
set quoted_identifier ON
go

create view dbo.vTbl00042 as
select t.id, t.code, t.name, t.amount
from dbo.Tbl00084 t
where t.flag = 1
go

set ansi_nulls ON
set quoted_identifier ON
go

create view dbo.vTbl00044 as
select t.id, t.code, t.name, t.amount
from dbo.Tbl00088 t
where t.flag = 1
go

set ansi_nulls ON
set quoted_identifier ON
go

create view dbo.vTbl00046 as
select t.id, t.code, t.name, t.amount
from dbo.Tbl00092 t
where t.flag = 1
go

set ansi_nulls ON
set quoted_identifier ON
go

create view dbo.vTbl00049 as
select t.id, t.code, t.name, t.amount
from dbo.Tbl00098 t
where t.flag = 1
go

set ansi_nulls ON
set quoted_identifier ON
go

create view dbo.vTbl00051 as
select t.id, t.code, t.name, t.amount
from dbo.Tbl00102 t
where t.flag = 1
go

set ansi_nulls ON
set quoted_identifier ON
go

create view dbo.vTbl00052 as
select t.id, t.code, t.name, t.amount
from dbo.Tbl00104 t
where t.flag = 1
go

set ansi_nulls ON
set quoted_identifier ON
go

create view dbo.vTbl00053 as
select t.id, t.code, t.name, t.amount
from dbo.Tbl00106 t
where t.flag = 1
go

set ansi_nulls ON
set quoted_identifier ON
go

create view dbo.vTbl00054 as
select t.id, t.code, t.name, t.amount
from dbo.Tbl00108 t
where t.flag = 1
go

set ansi_nulls ON
set quoted_identifier ON
go

create procedure dbo.pTbl00001 @id int as
select id, code, name, amount from dbo.Tbl00002 where id = @id
order by code
go

set ansi_nulls ON
set quoted_identifier ON
go

create procedure dbo.pTbl00004 @id int as
select id, code, name, amount from dbo.Tbl00008 where id = @id
order by code
go

set ansi_nulls ON
set quoted_identifier ON
go

create procedure dbo.pTbl00005 @id int as
select id, code, name, amount from dbo.Tbl00010 where id = @id
order by code
go

set ansi_nulls ON
set quoted_identifier ON
go

create procedure dbo.pTbl00007 @id int as
select id, code, name, amount from dbo.Tbl00014 where id = @id
order by code
go

set ansi_nulls ON
set quoted_identifier ON
go

create procedure dbo.pTbl00008 @id int as
select id, code, name, amount from dbo.Tbl00016 where id = @id
order by code
go

set ansi_nulls ON
set quoted_identifier ON
go

create procedure dbo.pTbl00011 @id int as
select id, code, name, amount from dbo.Tbl00022 where id = @id
order by code
go

set ansi_nulls ON
set quoted_identifier ON
go

create procedure dbo.pTbl00012 @id int as
select id, code, name, amount from dbo.Tbl00024 where id = @id
order by code
go

set ansi_nulls ON
set quoted_identifier ON
go

create procedure dbo.pTbl00014 @id int as
select id, code, name, amount from dbo.Tbl00028 where id = @id
order by code
go

set ansi_nulls ON
set quoted_identifier ON
go

create procedure dbo.pTbl00016 @id int as
select id, code, name, amount from dbo.Tbl00032 where id = @id
order by code
go

set ansi_nulls ON
set quoted_identifier ON
go

create procedure dbo.pTbl00017 @id int as
select id, code, name, amount from dbo.Tbl00034 where id = @id
order by code
go

set ansi_nulls ON
set quoted_identifier ON
go

create procedure dbo.pTbl00018 @id int as
select id, code, name, amount from dbo.Tbl00036 where id = @id
order by code
go

set ansi_nulls ON
set quoted_identifier ON
go

create procedure dbo.pTbl00019 @id int as
select id, code, name, amount from dbo.Tbl00038 where id = @id
order by code
go

set ansi_nulls ON
set quoted_identifier ON
go

create procedure dbo.pTbl00020 @id int as
select id, code, name, amount from dbo.Tbl00040 where id = @id
order by code
go

set ansi_nulls ON
set quoted_identifier ON
go

create procedure dbo.pTbl00025 @id int as
select id, code, name, amount from dbo.Tbl00050 where id = @id
order by code
go

set ansi_nulls ON
set quoted_identifier ON
go

create procedure dbo.pTbl00029 @id int as
select id, code, name, amount from dbo.Tbl00058 where id = @id
order by code
go

set ansi_nulls ON
set quoted_identifier ON
go

create procedure dbo.pTbl00030 @id int as
select id, code, name, amount from dbo.Tbl00060 where id = @id
order by code
go

set ansi_nulls ON
set quoted_identifier ON
go

create procedure dbo.pTbl00031 @id int as
select id, code, name, amount from dbo.Tbl00062 where id = @id
order by code
go

set ansi_nulls ON
set quoted_identifier ON
go

create procedure dbo.pTbl00032 @id int as
select id, code, name, amount from dbo.Tbl00064 where id = @id
order by code
go

set ansi_nulls ON
set quoted_identifier ON
go

create procedure dbo.pTbl00035 @id int as
select id, code, name, amount from dbo.Tbl00070 where id = @id
order by code
go

set ansi_nulls ON
set quoted_identifier ON
go

create procedure dbo.pTbl00039 @id int as
select id, code, name, amount from dbo.Tbl00078 where id = @id
order by code
go

set ansi_nulls ON
set quoted_identifier ON
go

create procedure dbo.pTbl00040 @id int as
select id, code, name, amount from dbo.Tbl00080 where id = @id
order by code
go

set ansi_nulls ON
set quoted_identifier ON
go

create procedure dbo.pTbl00041 @id int as
select id, code, name, amount from dbo.Tbl00082 where id = @id
order by code
go

set ansi_nulls ON
set quoted_identifier ON
go

create procedure dbo.pTbl00042 @id int as
select id, code, name, amount from dbo.Tbl00084 where id = @id
order by code
go

set ansi_nulls ON
set quoted_identifier ON
go

create procedure dbo.pTbl00044 @id int as
select id, code, name, amount from dbo.Tbl00088 where id = @id
order by code
go

set ansi_nulls ON
set quoted_identifier ON
go

create procedure dbo.pTbl00045 @id int as
select id, code, name, amount from dbo.Tbl00090 where id = @id
order by code
go

set ansi_nulls ON
set quoted_identifier ON
go

create procedure dbo.pTbl00046 @id int as
select id, code, name, amount from dbo.Tbl00092 where id = @id
order by code
go

set ansi_nulls ON
set quoted_identifier ON
go

create procedure dbo.pTbl00047 @id int as
select id, code, name, amount from dbo.Tbl00094 where id = @id
order by code
go

set ansi_nulls ON
set quoted_identifier ON
go

create procedure dbo.pTbl00048 @id int as
select id, code, name, amount from dbo.Tbl00096 where id = @id
order by code
go

set ansi_nulls ON
set quoted_identifier ON
go

create procedure dbo.pTbl00049 @id int as
select id, code, name, amount from dbo.Tbl00098 where id = @id
order by code
go

set ansi_nulls ON
set quoted_identifier ON
go

create procedure dbo.pTbl00051 @id int as
select id, code, name, amount from dbo.Tbl00102 where id = @id
order by code
go

set ansi_nulls ON
set quoted_identifier ON
go

create procedure dbo.pTbl00052 @id int as
select id, code, name, amount from dbo.Tbl00104 where id = @id
order by code
go

set ansi_nulls ON
set quoted_identifier ON
go

create procedure dbo.pTbl00053 @id int as
select id, code, name, amount from dbo.Tbl00106 where id = @id
order by code
go

set ansi_nulls ON
set quoted_identifier ON
go

create procedure dbo.pTbl00054 @id int as
select id, code, name, amount from dbo.Tbl00108 where id = @id
order by code
go

set ansi_nulls ON
set quoted_identifier ON
go

create procedure dbo.pTbl00057 @id int as
select id, code, name, amount from dbo.Tbl00114 where id = @id
order by code
go

alter table [dbo].[Tbl00000] with nocheck add
  constraint [DF_Tbl00000_created] default (getdate()) for [created]
go

alter table [dbo].[Tbl00001] with nocheck add
  constraint [DF_Tbl00001_created] default (getutcdate()) for [created]
go

alter table [dbo].[Tbl00002] with nocheck add
  constraint [DF_Tbl00002_created] default (getdate()) for [created]
go

alter table [dbo].[Tbl00004] with nocheck add
  constraint [DF_Tbl00004_created] default (getdate()) for [created]
go

alter table [dbo].[Tbl00008] with nocheck add
  constraint [DF_Tbl00008_created] default (getdate()) for [created]
go

alter table [dbo].[Tbl00010] with nocheck add
  constraint [DF_Tbl00010_created] default (getdate()) for [created]
go

alter table [dbo].[Tbl00013] with nocheck add
  constraint [DF_Tbl00013_created] default (getdate()) for [created]
go

alter table [dbo].[Tbl00014] with nocheck add
  constraint [DF_Tbl00014_created] default (getutcdate()) for [created]
go

alter table [dbo].[Tbl00018] with nocheck add
  constraint [DF_Tbl00018_created] default (getdate()) for [created]
go

alter table [dbo].[Tbl00020] with nocheck add
  constraint [DF_Tbl00020_created] default (getdate()) for [created]
go

alter table [dbo].[Tbl00024] with nocheck add
  constraint [DF_Tbl00024_created] default (getutcdate()) for [created]
go

alter table [dbo].[Tbl00026] with nocheck add
  constraint [DF_Tbl00026_created] default (getdate()) for [created]
go

alter table [dbo].[Tbl00031] with nocheck add
  constraint [DF_Tbl00031_created] default (getdate()) for [created]
go

alter table [dbo].[Tbl00032] with nocheck add
  constraint [DF_Tbl00032_created] default (getdate()) for [created]
go

alter table [dbo].[Tbl00034] with nocheck add
  constraint [DF_Tbl00034_created] default (getdate()) for [created]
go

alter table [dbo].[Tbl00035] with nocheck add
  constraint [DF_Tbl00035_created] default (getdate()) for [created]
go

alter table [dbo].[Tbl00036] with nocheck add
  constraint [DF_Tbl00036_created] default (getdate()) for [created]
go

alter table [dbo].[Tbl00038] with nocheck add
  constraint [DF_Tbl00038_created] default (getutcdate()) for [created]
go

alter table [dbo].[Tbl00039] with nocheck add
  constraint [DF_Tbl00039_created] default (getdate()) for [created]
go

alter table [dbo].[Tbl00040] with nocheck add
  constraint [DF_Tbl00040_created] default (getdate()) for [created]
go

alter table [dbo].[Tbl00041] with nocheck add
  constraint [DF_Tbl00041_created] default (getutcdate()) for [created]
go

alter table [dbo].[Tbl00042] with nocheck add
  constraint [DF_Tbl00042_created] default (getutcdate()) for [created]
go

alter table [dbo].[Tbl00044] with nocheck add
  constraint [DF_Tbl00044_created] default (getdate()) for [created]
go

alter table [dbo].[Tbl00046] with nocheck add
  constraint [DF_Tbl00046_created] default (getdate()) for [created]
go

alter table [dbo].[Tbl00048] with nocheck add
  constraint [DF_Tbl00048_created] default (getdate()) for [created]
go

alter table [dbo].[Tbl00049] with nocheck add
  constraint [DF_Tbl00049_created] default (getutcdate()) for [created]
go

alter table [dbo].[Tbl00054] with nocheck add
  constraint [DF_Tbl00054_created] default (getdate()) for [created]
go

alter table [dbo].[Tbl00056] with nocheck add
  constraint [DF_Tbl00056_created] default (getdate()) for [created]
go

alter table [dbo].[Tbl00059] with nocheck add
  constraint [DF_Tbl00059_created] default (getdate()) for [created]
go

alter table [dbo].[Tbl00062] with nocheck add
  constraint [DF_Tbl00062_created] default (getdate()) for [created]
go

alter table [dbo].[Tbl00064] with nocheck add
  constraint [DF_Tbl00064_created] default (getdate()) for [created]
go

alter table [dbo].[Tbl00066] with nocheck add
  constraint [DF_Tbl00066_created] default (getdate()) for [created]
go

alter table [dbo].[Tbl00072] with nocheck add
  constraint [DF_Tbl00072_created] default (getdate()) for [created]
go

alter table [dbo].[Tbl00074] with nocheck add
  constraint [DF_Tbl00074_created] default (getdate()) for [created]
go

alter table [dbo].[Tbl00075] with nocheck add
  constraint [DF_Tbl00075_created] default (getdate()) for [created]
go

alter table [dbo].[Tbl00077] with nocheck add
  constraint [DF_Tbl00077_created] default (getdate()) for [created]
go

alter table [dbo].[Tbl00079] with nocheck add
  constraint [DF_Tbl00079_created] default (getdate()) for [created]
go

alter table [dbo].[Tbl00085] with nocheck add
  constraint [DF_Tbl00085_created] default (getutcdate()) for [created]
go

alter table [dbo].[Tbl00088] with nocheck add
  constraint [DF_Tbl00088_created] default (getdate()) for [created]
go

alter table [dbo].[Tbl00089] with nocheck add
  constraint [DF_Tbl00089_created] default (getdate()) for [created]
go

alter table [dbo].[Tbl00090] with nocheck add
  constraint [DF_Tbl00090_created] default (getdate()) for [created]
go

alter table [dbo].[Tbl00094] with nocheck add
  constraint [DF_Tbl00094_created] default (getdate()) for [created]
go

alter table [dbo].[Tbl00095] with nocheck add
  constraint [DF_Tbl00095_created] default (getdate()) for [created]
go

alter table [dbo].[Tbl00098] with nocheck add
  constraint [DF_Tbl00098_created] default (getdate()) for [created]
go

alter table [dbo].[Tbl00099] with nocheck add
  constraint [DF_Tbl00099_created] default (getdate()) for [created]
go

alter table [dbo].[Tbl00100] with nocheck add
  constraint [DF_Tbl00100_created] default (getdate()) for [created]
go

alter table [dbo].[Tbl00104] with nocheck add
  constraint [DF_Tbl00104_created] default (getdate()) for [created]
go

alter table [dbo].[Tbl00105] with nocheck add
  constraint [DF_Tbl00105_created] default (getutcdate()) for [created]
go

alter table [dbo].[Tbl00106] with nocheck add
  constraint [DF_Tbl00106_created] default (getdate()) for [created]
go

alter table [dbo].[Tbl00111] with nocheck add
  constraint [DF_Tbl00111_created] default (getdate()) for [created]
go

alter table [dbo].[Tbl00112] with nocheck add
  constraint [DF_Tbl00112_created] default (getdate()) for [created]
go

alter table [dbo].[Tbl00113] with nocheck add
  constraint [DF_Tbl00113_created] default (getdate()) for [created]
go

alter table [dbo].[Tbl00116] with nocheck add
  constraint [DF_Tbl00116_created] default (getdate()) for [created]
go

alter table [dbo].[Tbl00117] with nocheck add
  constraint [DF_Tbl00117_created] default (getdate()) for [created]
go

alter table [sales].[Tbl00000] with nocheck add
  constraint [sDF_Tbl00000_created] default (getdate()) for [created]
go

alter table [sales].[Tbl00015] with nocheck add
  constraint [sDF_Tbl00015_created] default (getdate()) for [created]
go

alter table [sales].[Tbl00018] with nocheck add
  constraint [sDF_Tbl00018_created] default (getdate()) for [created]
go

alter table [sales].[Tbl00021] with nocheck add
  constraint [sDF_Tbl00021_created] default (getdate()) for [created]
go

alter table [sales].[Tbl00024] with nocheck add
  constraint [sDF_Tbl00024_created] default (getutcdate()) for [created]
go

alter table [sales].[Tbl00031] with nocheck add
  constraint [sDF_Tbl00031_created] default (getdate()) for [created]
go

alter table [sales].[Tbl00034] with nocheck add
  constraint [sDF_Tbl00034_created] default (getdate()) for [created]
go

alter table [sales].[Tbl00037] with nocheck add
  constraint [sDF_Tbl00037_created] default (getdate()) for [created]
go

alter table [sales].[Tbl00040] with nocheck add
  constraint [sDF_Tbl00040_created] default (getdate()) for [created]
go

alter table [sales].[Tbl00046] with nocheck add
  constraint [sDF_Tbl00046_created] default (getdate()) for [created]
go

alter table [sales].[Tbl00049] with nocheck add
  constraint [sDF_Tbl00049_created] default (getutcdate()) for [created]
go

alter table [sales].[Tbl00061] with nocheck add
  constraint [sDF_Tbl00061_created] default (getdate()) for [created]
go

alter table [sales].[Tbl00064] with nocheck add
  constraint [sDF_Tbl00064_created] default (getdate()) for [created]
go

alter table [sales].[Tbl00074] with nocheck add
  constraint [sDF_Tbl00074_created] default (getdate()) for [created]
go

alter table [sales].[Tbl00077] with nocheck add
  constraint [sDF_Tbl00077_created] default (getdate()) for [created]
go

alter table [sales].[Tbl00080] with nocheck add
  constraint [sDF_Tbl00080_created] default (getdate()) for [created]
go

alter table [sales].[Tbl00085] with nocheck add
  constraint [sDF_Tbl00085_created] default (getutcdate()) for [created]
go

alter table [sales].[Tbl00088] with nocheck add
  constraint [sDF_Tbl00088_created] default (getdate()) for [created]
go

alter table [sales].[Tbl00091] with nocheck add
  constraint [sDF_Tbl00091_created] default (getdate()) for [created]
go

alter table [sales].[Tbl00095] with nocheck add
  constraint [sDF_Tbl00095_created] default (getdate()) for [created]
go

alter table [sales].[Tbl00098] with nocheck add
  constraint [sDF_Tbl00098_created] default (getdate()) for [created]
go

alter table [sales].[Tbl00101] with nocheck add
  constraint [sDF_Tbl00101_created] default (getdate()) for [created]
go

alter table [sales].[Tbl00104] with nocheck add
  constraint [sDF_Tbl00104_created] default (getdate()) for [created]
go

alter table [sales].[Tbl00107] with nocheck add
  constraint [sDF_Tbl00107_created] default (getdate()) for [created]
go

alter table [sales].[Tbl00110] with nocheck add
  constraint [sDF_Tbl00110_created] default (getdate()) for [created]
go

alter table [sales].[Tbl00113] with nocheck add
  constraint [sDF_Tbl00113_created] default (getdate()) for [created]
go

alter table [sales].[Tbl00116] with nocheck add
  constraint [sDF_Tbl00116_created] default (getdate()) for [created]
go

insert into [dbo].[Tbl00008] (
  [id],
  [parent_id],
  [code],
  [name],
  [amount],
  [created],
  [flag],
  [note]
)
select
  [id],
  [parent_id],
  [code],
  [name],
  [amount],
  [created],
  [flag],
  [note]
from _TmpTable_9
go

insert into [dbo].[Tbl00010] (
  [id],
  [parent_id],
  [code],
  [name],
  [amount],
  [created],
  [flag],
  [note]
)
select
  [id],
  [parent_id],
  [code],
  [name],
  [amount],
  [created],
  [flag],
  [note]
from _TmpTable_11
go

insert into [dbo].[Tbl00014] (
  [id],
  [parent_id],
  [code],
  [name],
  [amount],
  [created],
  [flag],
  [note]
)
select
  [id],
  [parent_id],
  [code],
  [name],
  [amount],
  [created],
  [flag],
  [note]
from _TmpTable_14
go

insert into [dbo].[Tbl00018] (
  [id],
  [parent_id],
  [code],
  [name],
  [amount],
  [created],
  [flag],
  [note]
)
select
  [id],
  [parent_id],
  [code],
  [name],
  [amount],
  [created],
  [flag],
  [note]
from _TmpTable_18
go

insert into [dbo].[Tbl00020] (
  [id],
  [parent_id],
  [code],
  [name],
  [amount],
  [created],
  [flag],
  [note]
)
select
  [id],
  [parent_id],
  [code],
  [name],
  [amount],
  [created],
  [flag],
  [note]
from _TmpTable_20
go

insert into [dbo].[Tbl00024] (
  [id],
  [parent_id],
  [code],
  [name],
  [amount],
  [created],
  [flag],
  [note]
)
select
  [id],
  [parent_id],
  [code],
  [name],
  [amount],
  [created],
  [flag],
  [note]
from _TmpTable_24
go

insert into [dbo].[Tbl00026] (
  [id],
  [parent_id],
  [code],
  [name],
  [amount],
  [created],
  [flag],
  [note]
)
select
  [id],
  [parent_id],
  [code],
  [name],
  [amount],
  [created],
  [flag],
  [note]
from _TmpTable_26
go

insert into [dbo].[Tbl00032] (
  [id],
  [parent_id],
  [code],
  [name],
  [amount],
  [created],
  [flag],
  [note]
)
select
  [id],
  [parent_id],
  [code],
  [name],
  [amount],
  [created],
  [flag],
  [note]
from _TmpTable_31
go

insert into [dbo].[Tbl00034] (
  [id],
  [parent_id],
  [code],
  [name],
  [amount],
  [created],
  [flag],
  [note]
)
select
  [id],
  [parent_id],
  [code],
  [name],
  [amount],
  [created],
  [flag],
  [note]
from _TmpTable_33
go

insert into [dbo].[Tbl00036] (
  [id],
  [parent_id],
  [code],
  [name],
  [amount],
  [created],
  [flag],
  [note]
)
select
  [id],
  [parent_id],
  [code],
  [name],
  [amount],
  [created],
  [flag],
  [note]
from _TmpTable_34
go

insert into [dbo].[Tbl00038] (
  [id],
  [parent_id],
  [code],
  [name],
  [amount],
  [created],
  [flag],
  [note]
)
select
  [id],
  [parent_id],
  [code],
  [name],
  [amount],
  [created],
  [flag],
  [note]
from _TmpTable_36
go

insert into [dbo].[Tbl00040] (
  [id],
  [parent_id],
  [code],
  [name],
  [amount],
  [created],
  [flag],
  [note]
)
select
  [id],
  [parent_id],
  [code],
  [name],
  [amount],
  [created],
  [flag],
  [note]
from _TmpTable_37
go

insert into [dbo].[Tbl00041] (
  [id],
  [parent_id],
  [code],
  [name],
  [amount],
  [created],
  [flag],
  [note]
)
select
  [id],
  [parent_id],
  [code],
  [name],
  [amount],
  [created],
  [flag],
  [note]
from _TmpTable_38
go

insert into [dbo].[Tbl00042] (
  [id],
  [parent_id],
  [code],
  [name],
  [amount],
  [created],
  [flag],
  [note]
)
select
  [id],
  [parent_id],
  [code],
  [name],
  [amount],
  [created],
  [flag],
  [note]
from _TmpTable_39
go

insert into [dbo].[Tbl00044] (
  [id],
  [parent_id],
  [code],
  [name],
  [amount],
  [created],
  [flag],
  [note]
)
select
  [id],
  [parent_id],
  [code],
  [name],
  [amount],
  [created],
  [flag],
  [note]
from _TmpTable_41
go

insert into [dbo].[Tbl00046] (
  [id],
  [parent_id],
  [code],
  [name],
  [amount],
  [created],
  [flag],
  [note]
)
select
  [id],
  [parent_id],
  [code],
  [name],
  [amount],
  [created],
  [flag],
  [note]
from _TmpTable_43
go

insert into [dbo].[Tbl00048] (
  [id],
  [parent_id],
  [code],
  [name],
  [amount],
  [created],
  [flag],
  [note]
)
select
  [id],
  [parent_id],
  [code],
  [name],
  [amount],
  [created],
  [flag],
  [note]
from _TmpTable_45
go

insert into [dbo].[Tbl00049] (
  [id],
  [parent_id],
  [code],
  [name],
  [amount],
  [created],
  [flag],
  [note]
)
select
  [id],
  [parent_id],
  [code],
  [name],
  [amount],
  [created],
  [flag],
  [note]
from _TmpTable_46
go

insert into [dbo].[Tbl00054] (
  [id],
  [parent_id],
  [code],
  [name],
  [amount],
  [created],
  [flag],
  [note]
)
select
  [id],
  [parent_id],
  [code],
  [name],
  [amount],
  [created],
  [flag],
  [note]
from _TmpTable_51
go

insert into [dbo].[Tbl00056] (
  [id],
  [parent_id],
  [code],
  [name],
  [amount],
  [created],
  [flag],
  [note]
)
select
  [id],
  [parent_id],
  [code],
  [name],
  [amount],
  [created],
  [flag],
  [note]
from _TmpTable_53
go

insert into [dbo].[Tbl00062] (
  [id],
  [parent_id],
  [code],
  [name],
  [amount],
  [created],
  [flag],
  [note]
)
select
  [id],
  [parent_id],
  [code],
  [name],
  [amount],
  [created],
  [flag],
  [note]
from _TmpTable_58
go

insert into [dbo].[Tbl00064] (
  [id],
  [parent_id],
  [code],
  [name],
  [amount],
  [created],
  [flag],
  [note]
)
select
  [id],
  [parent_id],
  [code],
  [name],
  [amount],
  [created],
  [flag],
  [note]
from _TmpTable_60
go

insert into [dbo].[Tbl00066] (
  [id],
  [parent_id],
  [code],
  [name],
  [amount],
  [created],
  [flag],
  [note]
)
select
  [id],
  [parent_id],
  [code],
  [name],
  [amount],
  [created],
  [flag],
  [note]
from _TmpTable_62
go

insert into [dbo].[Tbl00072] (
  [id],
  [parent_id],
  [code],
  [name],
  [amount],
  [created],
  [flag],
  [note]
)
select
  [id],
  [parent_id],
  [code],
  [name],
  [amount],
  [created],
  [flag],
  [note]
from _TmpTable_68
go

insert into [dbo].[Tbl00074] (
  [id],
  [parent_id],
  [code],
  [name],
  [amount],
  [created],
  [flag],
  [note]
)
select
  [id],
  [parent_id],
  [code],
  [name],
  [amount],
  [created],
  [flag],
  [note]
from _TmpTable_70
go

insert into [dbo].[Tbl00077] (
  [id],
  [parent_id],
  [code],
  [name],
  [amount],
  [created],
  [flag],
  [note]
)
select
  [id],
  [parent_id],
  [code],
  [name],
  [amount],
  [created],
  [flag],
  [note]
from _TmpTable_72
go

insert into [dbo].[Tbl00079] (
  [id],
  [parent_id],
  [code],
  [name],
  [amount],
  [created],
  [flag],
  [note]
)
select
  [id],
  [parent_id],
  [code],
  [name],
  [amount],
  [created],
  [flag],
  [note]
from _TmpTable_74
go

insert into [dbo].[Tbl00085] (
  [id],
  [parent_id],
  [code],
  [name],
  [amount],
  [created],
  [flag],
  [note]
)
select
  [id],
  [parent_id],
  [code],
  [name],
  [amount],
  [created],
  [flag],
  [note]
from _TmpTable_80
go

insert into [dbo].[Tbl00088] (
  [id],
  [parent_id],
  [code],
  [name],
  [amount],
  [created],
  [flag],
  [note]
)
select
  [id],
  [parent_id],
  [code],
  [name],
  [amount],
  [created],
  [flag],
  [note]
from _TmpTable_83
go

insert into [dbo].[Tbl00089] (
  [id],
  [parent_id],
  [code],
  [name],
  [amount],
  [created],
  [flag],
  [note]
)
select
  [id],
  [parent_id],
  [code],
  [name],
  [amount],
  [created],
  [flag],
  [note]
from _TmpTable_84
go

insert into [dbo].[Tbl00090] (
  [id],
  [parent_id],
  [code],
  [name],
  [amount],
  [created],
  [flag],
  [note]
)
select
  [id],
  [parent_id],
  [code],
  [name],
  [amount],
  [created],
  [flag],
  [note]
from _TmpTable_85
go

insert into [dbo].[Tbl00094] (
  [id],
  [parent_id],
  [code],
  [name],
  [amount],
  [created],
  [flag],
  [note]
)
select
  [id],
  [parent_id],
  [code],
  [name],
  [amount],
  [created],
  [flag],
  [note]
from _TmpTable_89
go

insert into [dbo].[Tbl00098] (
  [id],
  [parent_id],
  [code],
  [name],
  [amount],
  [created],
  [flag],
  [note]
)
select
  [id],
  [parent_id],
  [code],
  [name],
  [amount],
  [created],
  [flag],
  [note]
from _TmpTable_92
go

insert into [dbo].[Tbl00099] (
  [id],
  [parent_id],
  [code],
  [name],
  [amount],
  [created],
  [flag],
  [note]
)
select
  [id],
  [parent_id],
  [code],
  [name],
  [amount],
  [created],
  [flag],
  [note]
from _TmpTable_93
go

insert into [dbo].[Tbl00100] (
  [id],
  [parent_id],
  [code],
  [name],
  [amount],
  [created],
  [flag],
  [note]
)
select
  [id],
  [parent_id],
  [code],
  [name],
  [amount],
  [created],
  [flag],
  [note]
from _TmpTable_94
go

insert into [dbo].[Tbl00104] (
  [id],
  [parent_id],
  [code],
  [name],
  [amount],
  [created],
  [flag],
  [note]
)
select
  [id],
  [parent_id],
  [code],
  [name],
  [amount],
  [created],
  [flag],
  [note]
from _TmpTable_98
go

insert into [dbo].[Tbl00105] (
  [id],
  [parent_id],
  [code],
  [name],
  [amount],
  [created],
  [flag],
  [note]
)
select
  [id],
  [parent_id],
  [code],
  [name],
  [amount],
  [created],
  [flag],
  [note]
from _TmpTable_99
go

insert into [dbo].[Tbl00106] (
  [id],
  [parent_id],
  [code],
  [name],
  [amount],
  [created],
  [flag],
  [note]
)
select
  [id],
  [parent_id],
  [code],
  [name],
  [amount],
  [created],
  [flag],
  [note]
from _TmpTable_100
go

insert into [dbo].[Tbl00112] (
  [id],
  [parent_id],
  [code],
  [name],
  [amount],
  [created],
  [flag],
  [note]
)
select
  [id],
  [parent_id],
  [code],
  [name],
  [amount],
  [created],
  [flag],
  [note]
from _TmpTable_105
go

insert into [dbo].[Tbl00113] (
  [id],
  [parent_id],
  [code],
  [name],
  [amount],
  [created],
  [flag],
  [note]
)
select
  [id],
  [parent_id],
  [code],
  [name],
  [amount],
  [created],
  [flag],
  [note]
from _TmpTable_106
go

insert into [dbo].[Tbl00116] (
  [id],
  [parent_id],
  [code],
  [name],
  [amount],
  [created],
  [flag],
  [note]
)
select
  [id],
  [parent_id],
  [code],
  [name],
  [amount],
  [created],
  [flag],
  [note]
from _TmpTable_109
go

insert into [dbo].[Tbl00117] (
  [id],
  [parent_id],
  [code],
  [name],
  [amount],
  [created],
  [flag],
  [note]
)
select
  [id],
  [parent_id],
  [code],
  [name],
  [amount],
  [created],
  [flag],
  [note]
from _TmpTable_110
go

insert into [sales].[Tbl00040] (
  [id],
  [parent_id],
  [code],
  [name],
  [amount],
  [created],
  [flag],
  [note]
)
select
  [id],
  [parent_id],
  [code],
  [name],
  [amount],
  [created],
  [flag],
  [note]
from _TmpTable_125
go

insert into [sales].[Tbl00049] (
  [id],
  [parent_id],
  [code],
  [name],
  [amount],
  [created],
  [flag],
  [note]
)
select
  [id],
  [parent_id],
  [code],
  [name],
  [amount],
  [created],
  [flag],
  [note]
from _TmpTable_128
go

insert into [sales].[Tbl00074] (
  [id],
  [parent_id],
  [code],
  [name],
  [amount],
  [created],
  [flag],
  [note]
)
select
  [id],
  [parent_id],
  [code],
  [name],
  [amount],
  [created],
  [flag],
  [note]
from _TmpTable_136
go

insert into [sales].[Tbl00116] (
  [id],
  [parent_id],
  [code],
  [name],
  [amount],
  [created],
  [flag],
  [note]
)
select
  [id],
  [parent_id],
  [code],
  [name],
  [amount],
  [created],
  [flag],
  [note]
from _TmpTable_149
go

insert into [sales].[Tbl00046] (
  [id],
  [parent_id],
  [code],
  [name],
  [amount],
  [created],
  [flag],
  [note]
)
select
  [id],
  [parent_id],
  [code],
  [name],
  [amount],
  [created],
  [flag],
  [note]
from _TmpTable_127
go

insert into [sales].[Tbl00113] (
  [id],
  [parent_id],
  [code],
  [name],
  [amount],
  [created],
  [flag],
  [note]
)
select
  [id],
  [parent_id],
  [code],
  [name],
  [amount],
  [created],
  [flag],
  [note]
from _TmpTable_148
go

insert into [dbo].[Tbl00000] (
  [id],
  [parent_id],
  [code],
  [name],
  [amount],
  [created],
  [flag],
  [note]
)
select
  [id],
  [parent_id],
  [code],
  [name],
  [amount],
  [created],
  [flag],
  [note]
from _TmpTable_1
go

insert into [dbo].[Tbl00001] (
  [id],
  [parent_id],
  [code],
  [name],
  [amount],
  [created],
  [flag],
  [note]
)
select
  [id],
  [parent_id],
  [code],
  [name],
  [amount],
  [created],
  [flag],
  [note]
from _TmpTable_2
go

insert into [dbo].[Tbl00002] (
  [id],
  [parent_id],
  [code],
  [name],
  [amount],
  [created],
  [flag],
  [note]
)
select
  [id],
  [parent_id],
  [code],
  [name],
  [amount],
  [created],
  [flag],
  [note]
from _TmpTable_3
go

insert into [dbo].[Tbl00004] (
  [id],
  [parent_id],
  [code],
  [name],
  [amount],
  [created],
  [flag],
  [note]
)
select
  [id],
  [parent_id],
  [code],
  [name],
  [amount],
  [created],
  [flag],
  [note]
from _TmpTable_5
go

insert into [sales].[Tbl00000] (
  [id],
  [parent_id],
  [code],
  [name],
  [amount],
  [created],
  [flag],
  [note]
)
select
  [id],
  [parent_id],
  [code],
  [name],
  [amount],
  [created],
  [flag],
  [note]
from _TmpTable_113
go

alter table [dbo].[Tbl00000] with nocheck add
  constraint [PK_Tbl00000] primary key clustered
  (
    [id]
  )
go

create index [IX_Tbl00000_code] on [dbo].[Tbl00000]([code])
go

alter table [dbo].[Tbl00001] with nocheck add
  constraint [PK_Tbl00001] primary key clustered
  (
    [id]
  )
go

create index [IX_Tbl00001_code] on [dbo].[Tbl00001]([code])
go

alter table [dbo].[Tbl00002] with nocheck add
  constraint [PK_Tbl00002] primary key clustered
  (
    [id]
  )
go

create index [IX_Tbl00002_code] on [dbo].[Tbl00002]([code])
go

alter table [dbo].[Tbl00004] with nocheck add
  constraint [PK_Tbl00004] primary key clustered
  (
    [id]
  )
go

create index [IX_Tbl00004_code] on [dbo].[Tbl00004]([code])
go

create index [IX_Tbl00007_code] on [dbo].[Tbl00007]([code],[name])
go

alter table [dbo].[Tbl00008] with nocheck add
  constraint [PK_Tbl00008] primary key clustered
  (
    [id]
  )
go

create index [IX_Tbl00008_code] on [dbo].[Tbl00008]([code])
go

alter table [dbo].[Tbl00010] with nocheck add
  constraint [PK_Tbl00010] primary key clustered
  (
    [id]
  )
go

create index [IX_Tbl00010_code] on [dbo].[Tbl00010]([code])
go

alter table [dbo].[Tbl00013] with nocheck add
  constraint [PK_Tbl00013] primary key clustered
  (
    [id]
  )
go

create index [IX_Tbl00013_code] on [dbo].[Tbl00013]([code])
go

alter table [dbo].[Tbl00014] with nocheck add
  constraint [PK_Tbl00014] primary key clustered
  (
    [id]
  )
go

create index [IX_Tbl00014_code] on [dbo].[Tbl00014]([code])
go

create index [IX_Tbl00017_code] on [dbo].[Tbl00017]([code],[name])
go

alter table [dbo].[Tbl00018] with nocheck add
  constraint [PK_Tbl00018] primary key clustered
  (
    [id]
  )
go

create index [IX_Tbl00018_code] on [dbo].[Tbl00018]([code])
go

alter table [dbo].[Tbl00020] with nocheck add
  constraint [PK_Tbl00020] primary key clustered
  (
    [id]
  )
go

create index [IX_Tbl00020_code] on [dbo].[Tbl00020]([code])
go

alter table [dbo].[Tbl00024] with nocheck add
  constraint [PK_Tbl00024] primary key clustered
  (
    [id]
  )
go

create index [IX_Tbl00024_code] on [dbo].[Tbl00024]([code])
go

alter table [dbo].[Tbl00026] with nocheck add
  constraint [PK_Tbl00026] primary key clustered
  (
    [id]
  )
go

create index [IX_Tbl00026_code] on [dbo].[Tbl00026]([code])
go

alter table [dbo].[Tbl00031] with nocheck add
  constraint [PK_Tbl00031] primary key clustered
  (
    [id]
  )
go

create index [IX_Tbl00031_code] on [dbo].[Tbl00031]([code])
go

alter table [dbo].[Tbl00032] with nocheck add
  constraint [PK_Tbl00032] primary key clustered
  (
    [id]
  )
go

create index [IX_Tbl00032_code] on [dbo].[Tbl00032]([code])
go

create index [IX_Tbl00033_code] on [dbo].[Tbl00033]([code],[name])
go

alter table [dbo].[Tbl00034] with nocheck add
  constraint [PK_Tbl00034] primary key clustered
  (
    [id]
  )
go

create index [IX_Tbl00034_code] on [dbo].[Tbl00034]([code])
go

alter table [dbo].[Tbl00035] with nocheck add
  constraint [PK_Tbl00035] primary key clustered
  (
    [id]
  )
go

create index [IX_Tbl00035_code] on [dbo].[Tbl00035]([code])
go

alter table [dbo].[Tbl00036] with nocheck add
  constraint [PK_Tbl00036] primary key clustered
  (
    [id]
  )
go

create index [IX_Tbl00036_code] on [dbo].[Tbl00036]([code])
go

create index [IX_Tbl00037_code] on [dbo].[Tbl00037]([code],[name])
go

alter table [dbo].[Tbl00038] with nocheck add
  constraint [PK_Tbl00038] primary key clustered
  (
    [id]
  )
go

create index [IX_Tbl00038_code] on [dbo].[Tbl00038]([code])
go

alter table [dbo].[Tbl00039] with nocheck add
  constraint [PK_Tbl00039] primary key clustered
  (
    [id]
  )
go

create index [IX_Tbl00039_code] on [dbo].[Tbl00039]([code])
go

alter table [dbo].[Tbl00040] with nocheck add
  constraint [PK_Tbl00040] primary key clustered
  (
    [id]
  )
go

create index [IX_Tbl00040_code] on [dbo].[Tbl00040]([code])
go

alter table [dbo].[Tbl00041] with nocheck add
  constraint [PK_Tbl00041] primary key clustered
  (
    [id]
  )
go

create index [IX_Tbl00041_code] on [dbo].[Tbl00041]([code])
go

alter table [dbo].[Tbl00042] with nocheck add
  constraint [PK_Tbl00042] primary key clustered
  (
    [id]
  )
go

create index [IX_Tbl00042_code] on [dbo].[Tbl00042]([code])
go

create index [IX_Tbl00043_code] on [dbo].[Tbl00043]([code],[name])
go

alter table [dbo].[Tbl00044] with nocheck add
  constraint [PK_Tbl00044] primary key clustered
  (
    [id]
  )
go

create index [IX_Tbl00044_code] on [dbo].[Tbl00044]([code])
go

alter table [dbo].[Tbl00046] with nocheck add
  constraint [PK_Tbl00046] primary key clustered
  (
    [id]
  )
go

create index [IX_Tbl00046_code] on [dbo].[Tbl00046]([code])
go

create index [IX_Tbl00047_code] on [dbo].[Tbl00047]([code],[name])
go

alter table [dbo].[Tbl00048] with nocheck add
  constraint [PK_Tbl00048] primary key clustered
  (
    [id]
  )
go

create index [IX_Tbl00048_code] on [dbo].[Tbl00048]([code])
go

alter table [dbo].[Tbl00049] with nocheck add
  constraint [PK_Tbl00049] primary key clustered
  (
    [id]
  )
go

create index [IX_Tbl00049_code] on [dbo].[Tbl00049]([code])
go

alter table [dbo].[Tbl00054] with nocheck add
  constraint [PK_Tbl00054] primary key clustered
  (
    [id]
  )
go

create index [IX_Tbl00054_code] on [dbo].[Tbl00054]([code])
go

create index [IX_Tbl00055_code] on [dbo].[Tbl00055]([code],[name])
go

alter table [dbo].[Tbl00056] with nocheck add
  constraint [PK_Tbl00056] primary key clustered
  (
    [id]
  )
go

create index [IX_Tbl00056_code] on [dbo].[Tbl00056]([code])
go

alter table [dbo].[Tbl00059] with nocheck add
  constraint [PK_Tbl00059] primary key clustered
  (
    [id]
  )
go

create index [IX_Tbl00059_code] on [dbo].[Tbl00059]([code])
go

alter table [dbo].[Tbl00062] with nocheck add
  constraint [PK_Tbl00062] primary key clustered
  (
    [id]
  )
go

create index [IX_Tbl00062_code] on [dbo].[Tbl00062]([code])
go

create index [IX_Tbl00063_code] on [dbo].[Tbl00063]([code],[name])
go

alter table [dbo].[Tbl00064] with nocheck add
  constraint [PK_Tbl00064] primary key clustered
  (
    [id]
  )
go

create index [IX_Tbl00064_code] on [dbo].[Tbl00064]([code])
go

alter table [dbo].[Tbl00066] with nocheck add
  constraint [PK_Tbl00066] primary key clustered
  (
    [id]
  )
go

create index [IX_Tbl00066_code] on [dbo].[Tbl00066]([code])
go

create index [IX_Tbl00071_code] on [dbo].[Tbl00071]([code],[name])
go

alter table [dbo].[Tbl00072] with nocheck add
  constraint [PK_Tbl00072] primary key clustered
  (
    [id]
  )
go

create index [IX_Tbl00072_code] on [dbo].[Tbl00072]([code])
go

alter table [dbo].[Tbl00074] with nocheck add
  constraint [PK_Tbl00074] primary key clustered
  (
    [id]
  )
go

create index [IX_Tbl00074_code] on [dbo].[Tbl00074]([code])
go

alter table [dbo].[Tbl00075] with nocheck add
  constraint [PK_Tbl00075] primary key clustered
  (
    [id]
  )
go

create index [IX_Tbl00075_code] on [dbo].[Tbl00075]([code])
go

create index [IX_Tbl00076_code] on [dbo].[Tbl00076]([code],[name])
go

alter table [dbo].[Tbl00077] with nocheck add
  constraint [PK_Tbl00077] primary key clustered
  (
    [id]
  )
go

create index [IX_Tbl00077_code] on [dbo].[Tbl00077]([code])
go

alter table [dbo].[Tbl00079] with nocheck add
  constraint [PK_Tbl00079] primary key clustered
  (
    [id]
  )
go

create index [IX_Tbl00079_code] on [dbo].[Tbl00079]([code])
go

create index [IX_Tbl00082_code] on [dbo].[Tbl00082]([code],[name])
go

alter table [dbo].[Tbl00085] with nocheck add
  constraint [PK_Tbl00085] primary key clustered
  (
    [id]
  )
go

create index [IX_Tbl00085_code] on [dbo].[Tbl00085]([code])
go

create index [IX_Tbl00087_code] on [dbo].[Tbl00087]([code],[name])
go

alter table [dbo].[Tbl00088] with nocheck add
  constraint [PK_Tbl00088] primary key clustered
  (
    [id]
  )
go

create index [IX_Tbl00088_code] on [dbo].[Tbl00088]([code])
go

alter table [dbo].[Tbl00089] with nocheck add
  constraint [PK_Tbl00089] primary key clustered
  (
    [id]
  )
go

create index [IX_Tbl00089_code] on [dbo].[Tbl00089]([code])
go

alter table [dbo].[Tbl00090] with nocheck add
  constraint [PK_Tbl00090] primary key clustered
  (
    [id]
  )
go

create index [IX_Tbl00090_code] on [dbo].[Tbl00090]([code])
go

create index [IX_Tbl00092_code] on [dbo].[Tbl00092]([code],[name])
go

alter table [dbo].[Tbl00094] with nocheck add
  constraint [PK_Tbl00094] primary key clustered
  (
    [id]
  )
go

create index [IX_Tbl00094_code] on [dbo].[Tbl00094]([code])
go

alter table [dbo].[Tbl00095] with nocheck add
  constraint [PK_Tbl00095] primary key clustered
  (
    [id]
  )
go

create index [IX_Tbl00095_code] on [dbo].[Tbl00095]([code])
go

alter table [dbo].[Tbl00098] with nocheck add
  constraint [PK_Tbl00098] primary key clustered
  (
    [id]
  )
go

create index [IX_Tbl00098_code] on [dbo].[Tbl00098]([code])
go

alter table [dbo].[Tbl00099] with nocheck add
  constraint [PK_Tbl00099] primary key clustered
  (
    [id]
  )
go

create index [IX_Tbl00099_code] on [dbo].[Tbl00099]([code])
go

alter table [dbo].[Tbl00100] with nocheck add
  constraint [PK_Tbl00100] primary key clustered
  (
    [id]
  )
go

create index [IX_Tbl00100_code] on [dbo].[Tbl00100]([code])
go

alter table [dbo].[Tbl00104] with nocheck add
  constraint [PK_Tbl00104] primary key clustered
  (
    [id]
  )
go

create index [IX_Tbl00104_code] on [dbo].[Tbl00104]([code])
go

alter table [dbo].[Tbl00105] with nocheck add
  constraint [PK_Tbl00105] primary key clustered
  (
    [id]
  )
go

create index [IX_Tbl00105_code] on [dbo].[Tbl00105]([code])
go

alter table [dbo].[Tbl00106] with nocheck add
  constraint [PK_Tbl00106] primary key clustered
  (
    [id]
  )
go

create index [IX_Tbl00106_code] on [dbo].[Tbl00106]([code])
go

create index [IX_Tbl00110_code] on [dbo].[Tbl00110]([code],[name])
go

alter table [dbo].[Tbl00111] with nocheck add
  constraint [PK_Tbl00111] primary key clustered
  (
    [id]
  )
go

create index [IX_Tbl00111_code] on [dbo].[Tbl00111]([code])
go

alter table [dbo].[Tbl00112] with nocheck add
  constraint [PK_Tbl00112] primary key clustered
  (
    [id]
  )
go

create index [IX_Tbl00112_code] on [dbo].[Tbl00112]([code])
go

alter table [dbo].[Tbl00113] with nocheck add
  constraint [PK_Tbl00113] primary key clustered
  (
    [id]
  )
go

create index [IX_Tbl00113_code] on [dbo].[Tbl00113]([code])
go

alter table [dbo].[Tbl00116] with nocheck add
  constraint [PK_Tbl00116] primary key clustered
  (
    [id]
  )
go

create index [IX_Tbl00116_code] on [dbo].[Tbl00116]([code])
go

alter table [dbo].[Tbl00117] with nocheck add
  constraint [PK_Tbl00117] primary key clustered
  (
    [id]
  )
go

create index [IX_Tbl00117_code] on [dbo].[Tbl00117]([code])
go

alter table [sales].[Tbl00000] with nocheck add
  constraint [sPK_Tbl00000] primary key clustered
  (
    [id]
  )
go

create index [sIX_Tbl00000_code] on [sales].[Tbl00000]([code])
go

alter table [sales].[Tbl00015] with nocheck add
  constraint [sPK_Tbl00015] primary key clustered
  (
    [id]
  )
go

create index [sIX_Tbl00015_code] on [sales].[Tbl00015]([code])
go

alter table [sales].[Tbl00018] with nocheck add
  constraint [sPK_Tbl00018] primary key clustered
  (
    [id]
  )
go

create index [sIX_Tbl00018_code] on [sales].[Tbl00018]([code])
go

alter table [sales].[Tbl00021] with nocheck add
  constraint [sPK_Tbl00021] primary key clustered
  (
    [id]
  )
go

create index [sIX_Tbl00021_code] on [sales].[Tbl00021]([code])
go

alter table [sales].[Tbl00024] with nocheck add
  constraint [sPK_Tbl00024] primary key clustered
  (
    [id]
  )
go

create index [sIX_Tbl00024_code] on [sales].[Tbl00024]([code])
go

alter table [sales].[Tbl00031] with nocheck add
  constraint [sPK_Tbl00031] primary key clustered
  (
    [id]
  )
go

create index [sIX_Tbl00031_code] on [sales].[Tbl00031]([code])
go

alter table [sales].[Tbl00034] with nocheck add
  constraint [sPK_Tbl00034] primary key clustered
  (
    [id]
  )
go

create index [sIX_Tbl00034_code] on [sales].[Tbl00034]([code])
go

alter table [sales].[Tbl00037] with nocheck add
  constraint [sPK_Tbl00037] primary key clustered
  (
    [id]
  )
go

create index [sIX_Tbl00037_code] on [sales].[Tbl00037]([code],[name])
go

alter table [sales].[Tbl00040] with nocheck add
  constraint [sPK_Tbl00040] primary key clustered
  (
    [id]
  )
go

create index [sIX_Tbl00040_code] on [sales].[Tbl00040]([code])
go

create index [sIX_Tbl00043_code] on [sales].[Tbl00043]([code],[name])
go

alter table [sales].[Tbl00046] with nocheck add
  constraint [sPK_Tbl00046] primary key clustered
  (
    [id]
  )
go

create index [sIX_Tbl00046_code] on [sales].[Tbl00046]([code])
go

alter table [sales].[Tbl00049] with nocheck add
  constraint [sPK_Tbl00049] primary key clustered
  (
    [id]
  )
go

create index [sIX_Tbl00049_code] on [sales].[Tbl00049]([code])
go

create index [sIX_Tbl00055_code] on [sales].[Tbl00055]([code],[name])
go

alter table [sales].[Tbl00061] with nocheck add
  constraint [sPK_Tbl00061] primary key clustered
  (
    [id]
  )
go

create index [sIX_Tbl00061_code] on [sales].[Tbl00061]([code])
go

alter table [sales].[Tbl00064] with nocheck add
  constraint [sPK_Tbl00064] primary key clustered
  (
    [id]
  )
go

create index [sIX_Tbl00064_code] on [sales].[Tbl00064]([code])
go

create index [sIX_Tbl00071_code] on [sales].[Tbl00071]([code],[name])
go

alter table [sales].[Tbl00074] with nocheck add
  constraint [sPK_Tbl00074] primary key clustered
  (
    [id]
  )
go

create index [sIX_Tbl00074_code] on [sales].[Tbl00074]([code])
go

alter table [sales].[Tbl00077] with nocheck add
  constraint [sPK_Tbl00077] primary key clustered
  (
    [id]
  )
go

create index [sIX_Tbl00077_code] on [sales].[Tbl00077]([code])
go

alter table [sales].[Tbl00080] with nocheck add
  constraint [sPK_Tbl00080] primary key clustered
  (
    [id]
  )
go

create index [sIX_Tbl00080_code] on [sales].[Tbl00080]([code])
go

alter table [sales].[Tbl00085] with nocheck add
  constraint [sPK_Tbl00085] primary key clustered
  (
    [id]
  )
go

create index [sIX_Tbl00085_code] on [sales].[Tbl00085]([code])
go

alter table [sales].[Tbl00088] with nocheck add
  constraint [sPK_Tbl00088] primary key clustered
  (
    [id]
  )
go

create index [sIX_Tbl00088_code] on [sales].[Tbl00088]([code])
go

alter table [sales].[Tbl00091] with nocheck add
  constraint [sPK_Tbl00091] primary key clustered
  (
    [id]
  )
go

create index [sIX_Tbl00091_code] on [sales].[Tbl00091]([code])
go

alter table [sales].[Tbl00095] with nocheck add
  constraint [sPK_Tbl00095] primary key clustered
  (
    [id]
  )
go

create index [sIX_Tbl00095_code] on [sales].[Tbl00095]([code])
go

alter table [sales].[Tbl00098] with nocheck add
  constraint [sPK_Tbl00098] primary key clustered
  (
    [id]
  )
go

create index [sIX_Tbl00098_code] on [sales].[Tbl00098]([code])
go

alter table [sales].[Tbl00101] with nocheck add
  constraint [sPK_Tbl00101] primary key clustered
  (
    [id]
  )
go

create index [sIX_Tbl00101_code] on [sales].[Tbl00101]([code])
go

alter table [sales].[Tbl00104] with nocheck add
  constraint [sPK_Tbl00104] primary key clustered
  (
    [id]
  )
go

create index [sIX_Tbl00104_code] on [sales].[Tbl00104]([code])
go

alter table [sales].[Tbl00107] with nocheck add
  constraint [sPK_Tbl00107] primary key clustered
  (
    [id]
  )
go

create index [sIX_Tbl00107_code] on [sales].[Tbl00107]([code])
go

alter table [sales].[Tbl00110] with nocheck add
  constraint [sPK_Tbl00110] primary key clustered
  (
    [id]
  )
go

create index [sIX_Tbl00110_code] on [sales].[Tbl00110]([code],[name])
go

alter table [sales].[Tbl00113] with nocheck add
  constraint [sPK_Tbl00113] primary key clustered
  (
    [id]
  )
go

create index [sIX_Tbl00113_code] on [sales].[Tbl00113]([code])
go

alter table [sales].[Tbl00116] with nocheck add
  constraint [sPK_Tbl00116] primary key clustered
  (
    [id]
  )
go

create index [sIX_Tbl00116_code] on [sales].[Tbl00116]([code])
go

alter table [dbo].[Tbl00000]  add
  constraint [FK_Tbl00000_parent] foreign key
  (
    [parent_id]
  ) references [dbo].[Tbl00000] (
    [id]
  )
go

alter table [dbo].[Tbl00001]  add
  constraint [FK_Tbl00001_parent] foreign key
  (
    [parent_id]
  ) references [dbo].[Tbl00000] (
    [id]
  )
go

alter table [dbo].[Tbl00002]  add
  constraint [FK_Tbl00002_parent] foreign key
  (
    [parent_id]
  ) references [dbo].[Tbl00000] (
    [id]
  )
go

alter table [dbo].[Tbl00003]  add
  constraint [FK_Tbl00003_parent] foreign key
  (
    [parent_id]
  ) references [dbo].[Tbl00002] (
    [id]
  )
go

alter table [dbo].[Tbl00004]  add
  constraint [FK_Tbl00004_parent] foreign key
  (
    [parent_id]
  ) references [dbo].[Tbl00002] (
    [id]
  )
go

alter table [dbo].[Tbl00005]  add
  constraint [FK_Tbl00005_parent] foreign key
  (
    [parent_id]
  ) references [dbo].[Tbl00004] (
    [id]
  )
go

alter table [dbo].[Tbl00006]  add
  constraint [FK_Tbl00006_parent] foreign key
  (
    [parent_id]
  ) references [dbo].[Tbl00004] (
    [id]
  )
go

alter table [dbo].[Tbl00008]  add
  constraint [FK_Tbl00008_parent] foreign key
  (
    [parent_id]
  ) references [dbo].[Tbl00006] (
    [id]
  )
go

alter table [dbo].[Tbl00009]  add
  constraint [FK_Tbl00009_parent] foreign key
  (
    [parent_id]
  ) references [dbo].[Tbl00008] (
    [id]
  )
go

alter table [dbo].[Tbl00010]  add
  constraint [FK_Tbl00010_parent] foreign key
  (
    [parent_id]
  ) references [dbo].[Tbl00008] (
    [id]
  )
go

alter table [dbo].[Tbl00011]  add
  constraint [FK_Tbl00011_parent] foreign key
  (
    [parent_id]
  ) references [dbo].[Tbl00010] (
    [id]
  )
go

alter table [dbo].[Tbl00012]  add
  constraint [FK_Tbl00012_parent] foreign key
  (
    [parent_id]
  ) references [dbo].[Tbl00010] (
    [id]
  )
go

alter table [dbo].[Tbl00013]  add
  constraint [FK_Tbl00013_parent] foreign key
  (
    [parent_id]
  ) references [dbo].[Tbl00012] (
    [id]
  )
go

alter table [dbo].[Tbl00014]  add
  constraint [FK_Tbl00014_parent] foreign key
  (
    [parent_id]
  ) references [dbo].[Tbl00012] (
    [id]
  )
go

alter table [dbo].[Tbl00015]  add
  constraint [FK_Tbl00015_parent] foreign key
  (
    [parent_id]
  ) references [dbo].[Tbl00014] (
    [id]
  )
go

alter table [dbo].[Tbl00016]  add
  constraint [FK_Tbl00016_parent] foreign key
  (
    [parent_id]
  ) references [dbo].[Tbl00014] (
    [id]
  )
go

alter table [dbo].[Tbl00017]  add
  constraint [FK_Tbl00017_parent] foreign key
  (
    [parent_id]
  ) references [dbo].[Tbl00016] (
    [id]
  )
go

alter table [dbo].[Tbl00018]  add
  constraint [FK_Tbl00018_parent] foreign key
  (
    [parent_id]
  ) references [dbo].[Tbl00016] (
    [id]
  )
go

alter table [dbo].[Tbl00019]  add
  constraint [FK_Tbl00019_parent] foreign key
  (
    [parent_id]
  ) references [dbo].[Tbl00018] (
    [id]
  )
go

alter table [dbo].[Tbl00020]  add
  constraint [FK_Tbl00020_parent] foreign key
  (
    [parent_id]
  ) references [dbo].[Tbl00018] (
    [id]
  )
go

alter table [dbo].[Tbl00021]  add
  constraint [FK_Tbl00021_parent] foreign key
  (
    [parent_id]
  ) references [dbo].[Tbl00020] (
    [id]
  )
go

alter table [dbo].[Tbl00022]  add
  constraint [FK_Tbl00022_parent] foreign key
  (
    [parent_id]
  ) references [dbo].[Tbl00020] (
    [id]
  )
go

alter table [dbo].[Tbl00023]  add
  constraint [FK_Tbl00023_parent] foreign key
  (
    [parent_id]
  ) references [dbo].[Tbl00022] (
    [id]
  )
go

alter table [dbo].[Tbl00024]  add
  constraint [FK_Tbl00024_parent] foreign key
  (
    [parent_id]
  ) references [dbo].[Tbl00022] (
    [id]
  )
go

alter table [dbo].[Tbl00025]  add
  constraint [FK_Tbl00025_parent] foreign key
  (
    [parent_id]
  ) references [dbo].[Tbl00024] (
    [id]
  )
go

alter table [dbo].[Tbl00026]  add
  constraint [FK_Tbl00026_parent] foreign key
  (
    [parent_id]
  ) references [dbo].[Tbl00024] (
    [id]
  )
go

alter table [dbo].[Tbl00028]  add
  constraint [FK_Tbl00028_parent] foreign key
  (
    [parent_id]
  ) references [dbo].[Tbl00026] (
    [id]
  )
go

alter table [dbo].[Tbl00031]  add
  constraint [FK_Tbl00031_parent] foreign key
  (
    [parent_id]
  ) references [dbo].[Tbl00030] (
    [id]
  )
go

alter table [dbo].[Tbl00032]  add
  constraint [FK_Tbl00032_parent] foreign key
  (
    [parent_id]
  ) references [dbo].[Tbl00030] (
    [id]
  )
go

alter table [dbo].[Tbl00033]  add
  constraint [FK_Tbl00033_parent] foreign key
  (
    [parent_id]
  ) references [dbo].[Tbl00032] (
    [id]
  )
go

alter table [dbo].[Tbl00034]  add
  constraint [FK_Tbl00034_parent] foreign key
  (
    [parent_id]
  ) references [dbo].[Tbl00032] (
    [id]
  )
go

alter table [dbo].[Tbl00035]  add
  constraint [FK_Tbl00035_parent] foreign key
  (
    [parent_id]
  ) references [dbo].[Tbl00034] (
    [id]
  )
go

alter table [dbo].[Tbl00036]  add
  constraint [FK_Tbl00036_parent] foreign key
  (
    [parent_id]
  ) references [dbo].[Tbl00034] (
    [id]
  )
go

alter table [dbo].[Tbl00037]  add
  constraint [FK_Tbl00037_parent] foreign key
  (
    [parent_id]
  ) references [dbo].[Tbl00036] (
    [id]
  )
go

alter table [dbo].[Tbl00038]  add
  constraint [FK_Tbl00038_parent] foreign key
  (
    [parent_id]
  ) references [dbo].[Tbl00036] (
    [id]
  )
go

alter table [dbo].[Tbl00039]  add
  constraint [FK_Tbl00039_parent] foreign key
  (
    [parent_id]
  ) references [dbo].[Tbl00038] (
    [id]
  )
go

alter table [dbo].[Tbl00040]  add
  constraint [FK_Tbl00040_parent] foreign key
  (
    [parent_id]
  ) references [dbo].[Tbl00038] (
    [id]
  )
go

alter table [dbo].[Tbl00041]  add
  constraint [FK_Tbl00041_parent] foreign key
  (
    [parent_id]
  ) references [dbo].[Tbl00040] (
    [id]
  )
go

alter table [dbo].[Tbl00042]  add
  constraint [FK_Tbl00042_parent] foreign key
  (
    [parent_id]
  ) references [dbo].[Tbl00040] (
    [id]
  )
go

alter table [dbo].[Tbl00043]  add
  constraint [FK_Tbl00043_parent] foreign key
  (
    [parent_id]
  ) references [dbo].[Tbl00042] (
    [id]
  )
go

alter table [dbo].[Tbl00044]  add
  constraint [FK_Tbl00044_parent] foreign key
  (
    [parent_id]
  ) references [dbo].[Tbl00042] (
    [id]
  )
go

alter table [dbo].[Tbl00045]  add
  constraint [FK_Tbl00045_parent] foreign key
  (
    [parent_id]
  ) references [dbo].[Tbl00044] (
    [id]
  )
go

alter table [dbo].[Tbl00046]  add
  constraint [FK_Tbl00046_parent] foreign key
  (
    [parent_id]
  ) references [dbo].[Tbl00044] (
    [id]
  )
go

alter table [dbo].[Tbl00047]  add
  constraint [FK_Tbl00047_parent] foreign key
  (
    [parent_id]
  ) references [dbo].[Tbl00046] (
    [id]
  )
go

alter table [dbo].[Tbl00048]  add
  constraint [FK_Tbl00048_parent] foreign key
  (
    [parent_id]
  ) references [dbo].[Tbl00046] (
    [id]
  )
go

alter table [dbo].[Tbl00049]  add
  constraint [FK_Tbl00049_parent] foreign key
  (
    [parent_id]
  ) references [dbo].[Tbl00048] (
    [id]
  )
go

alter table [dbo].[Tbl00050]  add
  constraint [FK_Tbl00050_parent] foreign key
  (
    [parent_id]
  ) references [dbo].[Tbl00048] (
    [id]
  )
go

alter table [dbo].[Tbl00054]  add
  constraint [FK_Tbl00054_parent] foreign key
  (
    [parent_id]
  ) references [dbo].[Tbl00052] (
    [id]
  )
go

alter table [dbo].[Tbl00055]  add
  constraint [FK_Tbl00055_parent] foreign key
  (
    [parent_id]
  ) references [dbo].[Tbl00054] (
    [id]
  )
go

alter table [dbo].[Tbl00056]  add
  constraint [FK_Tbl00056_parent] foreign key
  (
    [parent_id]
  ) references [dbo].[Tbl00054] (
    [id]
  )
go

alter table [dbo].[Tbl00057]  add
  constraint [FK_Tbl00057_parent] foreign key
  (
    [parent_id]
  ) references [dbo].[Tbl00056] (
    [id]
  )
go

alter table [dbo].[Tbl00058]  add
  constraint [FK_Tbl00058_parent] foreign key
  (
    [parent_id]
  ) references [dbo].[Tbl00056] (
    [id]
  )
go

alter table [dbo].[Tbl00059]  add
  constraint [FK_Tbl00059_parent] foreign key
  (
    [parent_id]
  ) references [dbo].[Tbl00058] (
    [id]
  )
go

alter table [dbo].[Tbl00062]  add
  constraint [FK_Tbl00062_parent] foreign key
  (
    [parent_id]
  ) references [dbo].[Tbl00060] (
    [id]
  )
go

alter table [dbo].[Tbl00063]  add
  constraint [FK_Tbl00063_parent] foreign key
  (
    [parent_id]
  ) references [dbo].[Tbl00062] (
    [id]
  )
go

alter table [dbo].[Tbl00064]  add
  constraint [FK_Tbl00064_parent] foreign key
  (
    [parent_id]
  ) references [dbo].[Tbl00062] (
    [id]
  )
go

alter table [dbo].[Tbl00066]  add
  constraint [FK_Tbl00066_parent] foreign key
  (
    [parent_id]
  ) references [dbo].[Tbl00064] (
    [id]
  )
go

alter table [dbo].[Tbl00067]  add
  constraint [FK_Tbl00067_parent] foreign key
  (
    [parent_id]
  ) references [dbo].[Tbl00066] (
    [id]
  )
go

alter table [dbo].[Tbl00068]  add
  constraint [FK_Tbl00068_parent] foreign key
  (
    [parent_id]
  ) references [dbo].[Tbl00066] (
    [id]
  )
go

alter table [dbo].[Tbl00072]  add
  constraint [FK_Tbl00072_parent] foreign key
  (
    [parent_id]
  ) references [dbo].[Tbl00070] (
    [id]
  )
go

alter table [dbo].[Tbl00073]  add
  constraint [FK_Tbl00073_parent] foreign key
  (
    [parent_id]
  ) references [dbo].[Tbl00072] (
    [id]
  )
go

alter table [dbo].[Tbl00074]  add
  constraint [FK_Tbl00074_parent] foreign key
  (
    [parent_id]
  ) references [dbo].[Tbl00072] (
    [id]
  )
go

alter table [dbo].[Tbl00075]  add
  constraint [FK_Tbl00075_parent] foreign key
  (
    [parent_id]
  ) references [dbo].[Tbl00074] (
    [id]
  )
go

alter table [dbo].[Tbl00076]  add
  constraint [FK_Tbl00076_parent] foreign key
  (
    [parent_id]
  ) references [dbo].[Tbl00074] (
    [id]
  )
go

alter table [dbo].[Tbl00077]  add
  constraint [FK_Tbl00077_parent] foreign key
  (
    [parent_id]
  ) references [dbo].[Tbl00076] (
    [id]
  )
go

alter table [dbo].[Tbl00078]  add
  constraint [FK_Tbl00078_parent] foreign key
  (
    [parent_id]
  ) references [dbo].[Tbl00076] (
    [id]
  )
go

alter table [dbo].[Tbl00079]  add
  constraint [FK_Tbl00079_parent] foreign key
  (
    [parent_id]
  ) references [dbo].[Tbl00078] (
    [id]
  )
go

alter table [dbo].[Tbl00080]  add
  constraint [FK_Tbl00080_parent] foreign key
  (
    [parent_id]
  ) references [dbo].[Tbl00078] (
    [id]
  )
go

alter table [dbo].[Tbl00084]  add
  constraint [FK_Tbl00084_parent] foreign key
  (
    [parent_id]
  ) references [dbo].[Tbl00082] (
    [id]
  )
go

alter table [dbo].[Tbl00085]  add
  constraint [FK_Tbl00085_parent] foreign key
  (
    [parent_id]
  ) references [dbo].[Tbl00084] (
    [id]
  )
go

alter table [dbo].[Tbl00086]  add
  constraint [FK_Tbl00086_parent] foreign key
  (
    [parent_id]
  ) references [dbo].[Tbl00084] (
    [id]
  )
go

alter table [dbo].[Tbl00088]  add
  constraint [FK_Tbl00088_parent] foreign key
  (
    [parent_id]
  ) references [dbo].[Tbl00086] (
    [id]
  )
go

alter table [dbo].[Tbl00089]  add
  constraint [FK_Tbl00089_parent] foreign key
  (
    [parent_id]
  ) references [dbo].[Tbl00088] (
    [id]
  )
go

alter table [dbo].[Tbl00090]  add
  constraint [FK_Tbl00090_parent] foreign key
  (
    [parent_id]
  ) references [dbo].[Tbl00088] (
    [id]
  )
go

alter table [dbo].[Tbl00091]  add
  constraint [FK_Tbl00091_parent] foreign key
  (
    [parent_id]
  ) references [dbo].[Tbl00090] (
    [id]
  )
go

alter table [dbo].[Tbl00092]  add
  constraint [FK_Tbl00092_parent] foreign key
  (
    [parent_id]
  ) references [dbo].[Tbl00090] (
    [id]
  )
go

alter table [dbo].[Tbl00094]  add
  constraint [FK_Tbl00094_parent] foreign key
  (
    [parent_id]
  ) references [dbo].[Tbl00092] (
    [id]
  )
go

alter table [dbo].[Tbl00095]  add
  constraint [FK_Tbl00095_parent] foreign key
  (
    [parent_id]
  ) references [dbo].[Tbl00094] (
    [id]
  )
go

alter table [dbo].[Tbl00096]  add
  constraint [FK_Tbl00096_parent] foreign key
  (
    [parent_id]
  ) references [dbo].[Tbl00094] (
    [id]
  )
go

alter table [dbo].[Tbl00098]  add
  constraint [FK_Tbl00098_parent] foreign key
  (
    [parent_id]
  ) references [dbo].[Tbl00096] (
    [id]
  )
go

alter table [dbo].[Tbl00099]  add
  constraint [FK_Tbl00099_parent] foreign key
  (
    [parent_id]
  ) references [dbo].[Tbl00098] (
    [id]
  )
go

alter table [dbo].[Tbl00100]  add
  constraint [FK_Tbl00100_parent] foreign key
  (
    [parent_id]
  ) references [dbo].[Tbl00098] (
    [id]
  )
go

alter table [dbo].[Tbl00101]  add
  constraint [FK_Tbl00101_parent] foreign key
  (
    [parent_id]
  ) references [dbo].[Tbl00100] (
    [id]
  )
go

alter table [dbo].[Tbl00102]  add
  constraint [FK_Tbl00102_parent] foreign key
  (
    [parent_id]
  ) references [dbo].[Tbl00100] (
    [id]
  )
go

alter table [dbo].[Tbl00104]  add
  constraint [FK_Tbl00104_parent] foreign key
  (
    [parent_id]
  ) references [dbo].[Tbl00102] (
    [id]
  )
go

alter table [dbo].[Tbl00105]  add
  constraint [FK_Tbl00105_parent] foreign key
  (
    [parent_id]
  ) references [dbo].[Tbl00104] (
    [id]
  )
go

alter table [dbo].[Tbl00106]  add
  constraint [FK_Tbl00106_parent] foreign key
  (
    [parent_id]
  ) references [dbo].[Tbl00104] (
    [id]
  )
go

alter table [dbo].[Tbl00107]  add
  constraint [FK_Tbl00107_parent] foreign key
  (
    [parent_id]
  ) references [dbo].[Tbl00106] (
    [id]
  )
go

alter table [dbo].[Tbl00108]  add
  constraint [FK_Tbl00108_parent] foreign key
  (
    [parent_id]
  ) references [dbo].[Tbl00106] (
    [id]
  )
go

alter table [dbo].[Tbl00111]  add
  constraint [FK_Tbl00111_parent] foreign key
  (
    [parent_id]
  ) references [dbo].[Tbl00110] (
    [id]
  )
go

alter table [dbo].[Tbl00112]  add
  constraint [FK_Tbl00112_parent] foreign key
  (
    [parent_id]
  ) references [dbo].[Tbl00110] (
    [id]
  )
go

alter table [dbo].[Tbl00113]  add
  constraint [FK_Tbl00113_parent] foreign key
  (
    [parent_id]
  ) references [dbo].[Tbl00112] (
    [id]
  )
go

alter table [dbo].[Tbl00114]  add
  constraint [FK_Tbl00114_parent] foreign key
  (
    [parent_id]
  ) references [dbo].[Tbl00112] (
    [id]
  )
go

alter table [dbo].[Tbl00116]  add
  constraint [FK_Tbl00116_parent] foreign key
  (
    [parent_id]
  ) references [dbo].[Tbl00114] (
    [id]
  )
go

alter table [dbo].[Tbl00117]  add
  constraint [FK_Tbl00117_parent] foreign key
  (
    [parent_id]
  ) references [dbo].[Tbl00116] (
    [id]
  )
go

alter table [dbo].[Tbl00118]  add
  constraint [FK_Tbl00118_parent] foreign key
  (
    [parent_id]
  ) references [dbo].[Tbl00116] (
    [id]
  )
go

setuser N'sales'
go

alter table [sales].[Tbl00000]  add
  constraint [sFK_Tbl00000_parent] foreign key
  (
    [parent_id]
  ) references [dbo].[Tbl00000] (
    [id]
  )
go

setuser 
go

setuser N'sales'
go

alter table [sales].[Tbl00000]  add
  constraint [sFK_Tbl00000_parent_across] foreign key
  (
    [parent_id]
  ) references [sales].[Tbl00003] (
    [id]
  )
go

setuser 
go

setuser N'sales'
go

alter table [sales].[Tbl00012]  add
  constraint [sFK_Tbl00012_parent_across] foreign key
  (
    [parent_id]
  ) references [sales].[Tbl00015] (
    [id]
  )
go

setuser 
go

setuser N'sales'
go

alter table [sales].[Tbl00015]  add
  constraint [sFK_Tbl00015_parent] foreign key
  (
    [parent_id]
  ) references [dbo].[Tbl00015] (
    [id]
  )
go

setuser 
go

setuser N'sales'
go

alter table [sales].[Tbl00015]  add
  constraint [sFK_Tbl00015_parent_across] foreign key
  (
    [parent_id]
  ) references [sales].[Tbl00018] (
    [id]
  )
go

setuser 
go

setuser N'sales'
go

alter table [sales].[Tbl00018]  add
  constraint [sFK_Tbl00018_parent] foreign key
  (
    [parent_id]
  ) references [dbo].[Tbl00018] (
    [id]
  )
go

setuser 
go

setuser N'sales'
go

alter table [sales].[Tbl00018]  add
  constraint [sFK_Tbl00018_parent_across] foreign key
  (
    [parent_id]
  ) references [sales].[Tbl00021] (
    [id]
  )
go

setuser 
go

setuser N'sales'
go

alter table [sales].[Tbl00021]  add
  constraint [sFK_Tbl00021_parent] foreign key
  (
    [parent_id]
  ) references [dbo].[Tbl00021] (
    [id]
  )
go

setuser 
go

setuser N'sales'
go

alter table [sales].[Tbl00021]  add
  constraint [sFK_Tbl00021_parent_across] foreign key
  (
    [parent_id]
  ) references [sales].[Tbl00024] (
    [id]
  )
go

setuser 
go

setuser N'sales'
go

alter table [sales].[Tbl00024]  add
  constraint [sFK_Tbl00024_parent] foreign key
  (
    [parent_id]
  ) references [dbo].[Tbl00024] (
    [id]
  )
go

setuser 
go

setuser N'sales'
go

alter table [sales].[Tbl00024]  add
  constraint [sFK_Tbl00024_parent_across] foreign key
  (
    [parent_id]
  ) references [sales].[Tbl00028] (
    [id]
  )
go

setuser 
go

setuser N'sales'
go

alter table [sales].[Tbl00028]  add
  constraint [sFK_Tbl00028_parent_across] foreign key
  (
    [parent_id]
  ) references [sales].[Tbl00031] (
    [id]
  )
go

setuser 
go

setuser N'sales'
go

alter table [sales].[Tbl00031]  add
  constraint [sFK_Tbl00031_parent] foreign key
  (
    [parent_id]
  ) references [dbo].[Tbl00031] (
    [id]
  )
go

setuser 
go

setuser N'sales'
go

alter table [sales].[Tbl00031]  add
  constraint [sFK_Tbl00031_parent_across] foreign key
  (
    [parent_id]
  ) references [sales].[Tbl00034] (
    [id]
  )
go

setuser 
go

setuser N'sales'
go

alter table [sales].[Tbl00034]  add
  constraint [sFK_Tbl00034_parent] foreign key
  (
    [parent_id]
  ) references [dbo].[Tbl00034] (
    [id]
  )
go

setuser 
go

setuser N'sales'
go

alter table [sales].[Tbl00034]  add
  constraint [sFK_Tbl00034_parent_across] foreign key
  (
    [parent_id]
  ) references [sales].[Tbl00037] (
    [id]
  )
go

setuser 
go

setuser N'sales'
go

alter table [sales].[Tbl00037]  add
  constraint [sFK_Tbl00037_parent] foreign key
  (
    [parent_id]
  ) references [dbo].[Tbl00037] (
    [id]
  )
go

setuser 
go

setuser N'sales'
go

alter table [sales].[Tbl00037]  add
  constraint [sFK_Tbl00037_parent_across] foreign key
  (
    [parent_id]
  ) references [sales].[Tbl00040] (
    [id]
  )
go

setuser 
go

setuser N'sales'
go

alter table [sales].[Tbl00040]  add
  constraint [sFK_Tbl00040_parent] foreign key
  (
    [parent_id]
  ) references [dbo].[Tbl00040] (
    [id]
  )
go

setuser 
go

setuser N'sales'
go

alter table [sales].[Tbl00040]  add
  constraint [sFK_Tbl00040_parent_across] foreign key
  (
    [parent_id]
  ) references [sales].[Tbl00043] (
    [id]
  )
go

setuser 
go

setuser N'sales'
go

alter table [sales].[Tbl00043]  add
  constraint [sFK_Tbl00043_parent] foreign key
  (
    [parent_id]
  ) references [dbo].[Tbl00043] (
    [id]
  )
go

setuser 
go

setuser N'sales'
go

alter table [sales].[Tbl00043]  add
  constraint [sFK_Tbl00043_parent_across] foreign key
  (
    [parent_id]
  ) references [sales].[Tbl00046] (
    [id]
  )
go

setuser 
go

setuser N'sales'
go

alter table [sales].[Tbl00046]  add
  constraint [sFK_Tbl00046_parent] foreign key
  (
    [parent_id]
  ) references [dbo].[Tbl00046] (
    [id]
  )
go

setuser 
go

setuser N'sales'
go

alter table [sales].[Tbl00046]  add
  constraint [sFK_Tbl00046_parent_across] foreign key
  (
    [parent_id]
  ) references [sales].[Tbl00049] (
    [id]
  )
go

setuser 
go

setuser N'sales'
go

alter table [sales].[Tbl00049]  add
  constraint [sFK_Tbl00049_parent] foreign key
  (
    [parent_id]
  ) references [dbo].[Tbl00049] (
    [id]
  )
go

setuser 
go

setuser N'sales'
go

alter table [sales].[Tbl00049]  add
  constraint [sFK_Tbl00049_parent_across] foreign key
  (
    [parent_id]
  ) references [sales].[Tbl00052] (
    [id]
  )
go

setuser 
go

setuser N'sales'
go

alter table [sales].[Tbl00052]  add
  constraint [sFK_Tbl00052_parent_across] foreign key
  (
    [parent_id]
  ) references [sales].[Tbl00055] (
    [id]
  )
go

setuser 
go

setuser N'sales'
go

alter table [sales].[Tbl00055]  add
  constraint [sFK_Tbl00055_parent] foreign key
  (
    [parent_id]
  ) references [dbo].[Tbl00055] (
    [id]
  )
go

setuser 
go

setuser N'sales'
go

alter table [sales].[Tbl00058]  add
  constraint [sFK_Tbl00058_parent_across] foreign key
  (
    [parent_id]
  ) references [sales].[Tbl00061] (
    [id]
  )
go

setuser 
go

setuser N'sales'
go

alter table [sales].[Tbl00061]  add
  constraint [sFK_Tbl00061_parent] foreign key
  (
    [parent_id]
  ) references [dbo].[Tbl00061] (
    [id]
  )
go

setuser 
go

setuser N'sales'
go

alter table [sales].[Tbl00061]  add
  constraint [sFK_Tbl00061_parent_across] foreign key
  (
    [parent_id]
  ) references [sales].[Tbl00064] (
    [id]
  )
go

setuser 
go

setuser N'sales'
go

alter table [sales].[Tbl00064]  add
  constraint [sFK_Tbl00064_parent] foreign key
  (
    [parent_id]
  ) references [dbo].[Tbl00064] (
    [id]
  )
go

setuser 
go

setuser N'sales'
go

alter table [sales].[Tbl00064]  add
  constraint [sFK_Tbl00064_parent_across] foreign key
  (
    [parent_id]
  ) references [sales].[Tbl00068] (
    [id]
  )
go

setuser 
go

setuser N'sales'
go

alter table [sales].[Tbl00068]  add
  constraint [sFK_Tbl00068_parent_across] foreign key
  (
    [parent_id]
  ) references [sales].[Tbl00071] (
    [id]
  )
go

setuser 
go

setuser N'sales'
go

alter table [sales].[Tbl00071]  add
  constraint [sFK_Tbl00071_parent] foreign key
  (
    [parent_id]
  ) references [dbo].[Tbl00071] (
    [id]
  )
go

setuser 
go

setuser N'sales'
go

alter table [sales].[Tbl00071]  add
  constraint [sFK_Tbl00071_parent_across] foreign key
  (
    [parent_id]
  ) references [sales].[Tbl00074] (
    [id]
  )
go

setuser 
go

setuser N'sales'
go

alter table [sales].[Tbl00074]  add
  constraint [sFK_Tbl00074_parent] foreign key
  (
    [parent_id]
  ) references [dbo].[Tbl00074] (
    [id]
  )
go

setuser 
go

setuser N'sales'
go

alter table [sales].[Tbl00074]  add
  constraint [sFK_Tbl00074_parent_across] foreign key
  (
    [parent_id]
  ) references [sales].[Tbl00077] (
    [id]
  )
go

setuser 
go

setuser N'sales'
go

alter table [sales].[Tbl00077]  add
  constraint [sFK_Tbl00077_parent] foreign key
  (
    [parent_id]
  ) references [dbo].[Tbl00077] (
    [id]
  )
go

setuser 
go

setuser N'sales'
go

alter table [sales].[Tbl00077]  add
  constraint [sFK_Tbl00077_parent_across] foreign key
  (
    [parent_id]
  ) references [sales].[Tbl00080] (
    [id]
  )
go

setuser 
go

setuser N'sales'
go

alter table [sales].[Tbl00080]  add
  constraint [sFK_Tbl00080_parent] foreign key
  (
    [parent_id]
  ) references [dbo].[Tbl00080] (
    [id]
  )
go

setuser 
go

setuser N'sales'
go

alter table [sales].[Tbl00080]  add
  constraint [sFK_Tbl00080_parent_across] foreign key
  (
    [parent_id]
  ) references [sales].[Tbl00085] (
    [id]
  )
go

setuser 
go

setuser N'sales'
go

alter table [sales].[Tbl00085]  add
  constraint [sFK_Tbl00085_parent] foreign key
  (
    [parent_id]
  ) references [dbo].[Tbl00085] (
    [id]
  )
go

setuser 
go

setuser N'sales'
go

alter table [sales].[Tbl00085]  add
  constraint [sFK_Tbl00085_parent_across] foreign key
  (
    [parent_id]
  ) references [sales].[Tbl00088] (
    [id]
  )
go

setuser 
go

setuser N'sales'
go

alter table [sales].[Tbl00088]  add
  constraint [sFK_Tbl00088_parent] foreign key
  (
    [parent_id]
  ) references [dbo].[Tbl00088] (
    [id]
  )
go

setuser 
go

setuser N'sales'
go

alter table [sales].[Tbl00088]  add
  constraint [sFK_Tbl00088_parent_across] foreign key
  (
    [parent_id]
  ) references [sales].[Tbl00091] (
    [id]
  )
go

setuser 
go

setuser N'sales'
go

alter table [sales].[Tbl00091]  add
  constraint [sFK_Tbl00091_parent] foreign key
  (
    [parent_id]
  ) references [dbo].[Tbl00091] (
    [id]
  )
go

setuser 
go

setuser N'sales'
go

alter table [sales].[Tbl00091]  add
  constraint [sFK_Tbl00091_parent_across] foreign key
  (
    [parent_id]
  ) references [sales].[Tbl00095] (
    [id]
  )
go

setuser 
go

setuser N'sales'
go

alter table [sales].[Tbl00095]  add
  constraint [sFK_Tbl00095_parent] foreign key
  (
    [parent_id]
  ) references [dbo].[Tbl00095] (
    [id]
  )
go

setuser 
go

setuser N'sales'
go

alter table [sales].[Tbl00095]  add
  constraint [sFK_Tbl00095_parent_across] foreign key
  (
    [parent_id]
  ) references [sales].[Tbl00098] (
    [id]
  )
go

setuser 
go

setuser N'sales'
go

alter table [sales].[Tbl00098]  add
  constraint [sFK_Tbl00098_parent] foreign key
  (
    [parent_id]
  ) references [dbo].[Tbl00098] (
    [id]
  )
go

setuser 
go

setuser N'sales'
go

alter table [sales].[Tbl00098]  add
  constraint [sFK_Tbl00098_parent_across] foreign key
  (
    [parent_id]
  ) references [sales].[Tbl00101] (
    [id]
  )
go

setuser 
go

setuser N'sales'
go

alter table [sales].[Tbl00101]  add
  constraint [sFK_Tbl00101_parent] foreign key
  (
    [parent_id]
  ) references [dbo].[Tbl00101] (
    [id]
  )
go

setuser 
go

setuser N'sales'
go

alter table [sales].[Tbl00101]  add
  constraint [sFK_Tbl00101_parent_across] foreign key
  (
    [parent_id]
  ) references [sales].[Tbl00104] (
    [id]
  )
go

setuser 
go

setuser N'sales'
go

alter table [sales].[Tbl00104]  add
  constraint [sFK_Tbl00104_parent] foreign key
  (
    [parent_id]
  ) references [dbo].[Tbl00104] (
    [id]
  )
go

setuser 
go

setuser N'sales'
go

alter table [sales].[Tbl00104]  add
  constraint [sFK_Tbl00104_parent_across] foreign key
  (
    [parent_id]
  ) references [sales].[Tbl00107] (
    [id]
  )
go

setuser 
go

setuser N'sales'
go

alter table [sales].[Tbl00107]  add
  constraint [sFK_Tbl00107_parent] foreign key
  (
    [parent_id]
  ) references [dbo].[Tbl00107] (
    [id]
  )
go

setuser 
go

setuser N'sales'
go

alter table [sales].[Tbl00107]  add
  constraint [sFK_Tbl00107_parent_across] foreign key
  (
    [parent_id]
  ) references [sales].[Tbl00110] (
    [id]
  )
go

setuser 
go

setuser N'sales'
go

alter table [sales].[Tbl00110]  add
  constraint [sFK_Tbl00110_parent] foreign key
  (
    [parent_id]
  ) references [dbo].[Tbl00110] (
    [id]
  )
go

setuser 
go

setuser N'sales'
go

alter table [sales].[Tbl00110]  add
  constraint [sFK_Tbl00110_parent_across] foreign key
  (
    [parent_id]
  ) references [sales].[Tbl00113] (
    [id]
  )
go

setuser 
go

setuser N'sales'
go

alter table [sales].[Tbl00113]  add
  constraint [sFK_Tbl00113_parent] foreign key
  (
    [parent_id]
  ) references [dbo].[Tbl00113] (
    [id]
  )
go

setuser 
go

setuser N'sales'
go

alter table [sales].[Tbl00113]  add
  constraint [sFK_Tbl00113_parent_across] foreign key
  (
    [parent_id]
  ) references [sales].[Tbl00116] (
    [id]
  )
go

setuser 
go

setuser N'sales'
go

alter table [sales].[Tbl00116]  add
  constraint [sFK_Tbl00116_parent] foreign key
  (
    [parent_id]
  ) references [dbo].[Tbl00116] (
    [id]
  )
go

setuser 
go

setuser N'sales'
go

alter table [sales].[Tbl00116]  add
  constraint [sFK_Tbl00116_parent_across] foreign key
  (
    [parent_id]
  ) references [sales].[Tbl00000] (
    [id]
  )
go

setuser 
go

sp_addextendedproperty 
  @name = N'MS_Description',
  @value = N't0c',
  @level0type = N'USER', @level0name = N'dbo',
  @level1type = N'TABLE', @level1name = N'Tbl00000',
  @level2type = N'COLUMN', @level2name = N'note'
go

sp_addextendedproperty 
  @name = N'MS_Description',
  @value = N't0sc',
  @level0type = N'USER', @level0name = N'sales',
  @level1type = N'TABLE', @level1name = N'Tbl00000',
  @level2type = N'COLUMN', @level2name = N'note'
go

sp_addextendedproperty 
  @name = N'MS_Description',
  @value = N't15c',
  @level0type = N'USER', @level0name = N'dbo',
  @level1type = N'TABLE', @level1name = N'Tbl00015',
  @level2type = N'COLUMN', @level2name = N'note'
go

sp_addextendedproperty 
  @name = N'MS_Description',
  @value = N't15sc',
  @level0type = N'USER', @level0name = N'sales',
  @level1type = N'TABLE', @level1name = N'Tbl00015',
  @level2type = N'COLUMN', @level2name = N'note'
go

sp_addextendedproperty 
  @name = N'MS_Description',
  @value = N't18c',
  @level0type = N'USER', @level0name = N'dbo',
  @level1type = N'TABLE', @level1name = N'Tbl00018',
  @level2type = N'COLUMN', @level2name = N'note'
go

sp_addextendedproperty 
  @name = N'MS_Description',
  @value = N't18sc',
  @level0type = N'USER', @level0name = N'sales',
  @level1type = N'TABLE', @level1name = N'Tbl00018',
  @level2type = N'COLUMN', @level2name = N'note'
go

sp_addextendedproperty 
  @name = N'MS_Description',
  @value = N't21c',
  @level0type = N'USER', @level0name = N'dbo',
  @level1type = N'TABLE', @level1name = N'Tbl00021',
  @level2type = N'COLUMN', @level2name = N'note'
go

sp_addextendedproperty 
  @name = N'MS_Description',
  @value = N't21sc',
  @level0type = N'USER', @level0name = N'sales',
  @level1type = N'TABLE', @level1name = N'Tbl00021',
  @level2type = N'COLUMN', @level2name = N'note'
go

sp_addextendedproperty 
  @name = N'MS_Description',
  @value = N't24c',
  @level0type = N'USER', @level0name = N'dbo',
  @level1type = N'TABLE', @level1name = N'Tbl00024',
  @level2type = N'COLUMN', @level2name = N'note'
go

sp_addextendedproperty 
  @name = N'MS_Description',
  @value = N't24sc',
  @level0type = N'USER', @level0name = N'sales',
  @level1type = N'TABLE', @level1name = N'Tbl00024',
  @level2type = N'COLUMN', @level2name = N'note'
go

sp_addextendedproperty 
  @name = N'MS_Description',
  @value = N't30c',
  @level0type = N'USER', @level0name = N'dbo',
  @level1type = N'TABLE', @level1name = N'Tbl00031',
  @level2type = N'COLUMN', @level2name = N'note'
go

sp_addextendedproperty 
  @name = N'MS_Description',
  @value = N't30sc',
  @level0type = N'USER', @level0name = N'sales',
  @level1type = N'TABLE', @level1name = N'Tbl00031',
  @level2type = N'COLUMN', @level2name = N'note'
go

sp_addextendedproperty 
  @name = N'MS_Description',
  @value = N't33c',
  @level0type = N'USER', @level0name = N'dbo',
  @level1type = N'TABLE', @level1name = N'Tbl00034',
  @level2type = N'COLUMN', @level2name = N'note'
go

sp_addextendedproperty 
  @name = N'MS_Description',
  @value = N't33sc',
  @level0type = N'USER', @level0name = N'sales',
  @level1type = N'TABLE', @level1name = N'Tbl00034',
  @level2type = N'COLUMN', @level2name = N'note'
go

sp_addextendedproperty 
  @name = N'MS_Description',
  @value = N't36c',
  @level0type = N'USER', @level0name = N'dbo',
  @level1type = N'TABLE', @level1name = N'Tbl00037',
  @level2type = N'COLUMN', @level2name = N'note'
go

sp_addextendedproperty 
  @name = N'MS_Description',
  @value = N't36sc',
  @level0type = N'USER', @level0name = N'sales',
  @level1type = N'TABLE', @level1name = N'Tbl00037',
  @level2type = N'COLUMN', @level2name = N'note'
go

sp_addextendedproperty 
  @name = N'MS_Description',
  @value = N't39c',
  @level0type = N'USER', @level0name = N'dbo',
  @level1type = N'TABLE', @level1name = N'Tbl00040',
  @level2type = N'COLUMN', @level2name = N'note'
go

sp_addextendedproperty 
  @name = N'MS_Description',
  @value = N't39sc',
  @level0type = N'USER', @level0name = N'sales',
  @level1type = N'TABLE', @level1name = N'Tbl00040',
  @level2type = N'COLUMN', @level2name = N'note'
go

sp_addextendedproperty 
  @name = N'MS_Description',
  @value = N't42c',
  @level0type = N'USER', @level0name = N'dbo',
  @level1type = N'TABLE', @level1name = N'Tbl00043',
  @level2type = N'COLUMN', @level2name = N'note'
go

sp_addextendedproperty 
  @name = N'MS_Description',
  @value = N't42sc',
  @level0type = N'USER', @level0name = N'sales',
  @level1type = N'TABLE', @level1name = N'Tbl00043',
  @level2type = N'COLUMN', @level2name = N'note'
go

sp_addextendedproperty 
  @name = N'MS_Description',
  @value = N't45c',
  @level0type = N'USER', @level0name = N'dbo',
  @level1type = N'TABLE', @level1name = N'Tbl00046',
  @level2type = N'COLUMN', @level2name = N'note'
go

sp_addextendedproperty 
  @name = N'MS_Description',
  @value = N't45sc',
  @level0type = N'USER', @level0name = N'sales',
  @level1type = N'TABLE', @level1name = N'Tbl00046',
  @level2type = N'COLUMN', @level2name = N'note'
go

sp_addextendedproperty 
  @name = N'MS_Description',
  @value = N't48c',
  @level0type = N'USER', @level0name = N'dbo',
  @level1type = N'TABLE', @level1name = N'Tbl00049',
  @level2type = N'COLUMN', @level2name = N'note'
go

sp_addextendedproperty 
  @name = N'MS_Description',
  @value = N't48sc',
  @level0type = N'USER', @level0name = N'sales',
  @level1type = N'TABLE', @level1name = N'Tbl00049',
  @level2type = N'COLUMN', @level2name = N'note'
go

sp_addextendedproperty 
  @name = N'MS_Description',
  @value = N't51c',
  @level0type = N'USER', @level0name = N'dbo',
  @level1type = N'TABLE', @level1name = N'Tbl00052',
  @level2type = N'COLUMN', @level2name = N'note'
go

sp_addextendedproperty 
  @name = N'MS_Description',
  @value = N't51sc',
  @level0type = N'USER', @level0name = N'sales',
  @level1type = N'TABLE', @level1name = N'Tbl00052',
  @level2type = N'COLUMN', @level2name = N'note'
go

sp_addextendedproperty 
  @name = N'MS_Description',
  @value = N't54c',
  @level0type = N'USER', @level0name = N'dbo',
  @level1type = N'TABLE', @level1name = N'Tbl00055',
  @level2type = N'COLUMN', @level2name = N'note'
go

sp_addextendedproperty 
  @name = N'MS_Description',
  @value = N't54sc',
  @level0type = N'USER', @level0name = N'sales',
  @level1type = N'TABLE', @level1name = N'Tbl00055',
  @level2type = N'COLUMN', @level2name = N'note'
go

sp_addextendedproperty 
  @name = N'MS_Description',
  @value = N't57c',
  @level0type = N'USER', @level0name = N'dbo',
  @level1type = N'TABLE', @level1name = N'Tbl00058',
  @level2type = N'COLUMN', @level2name = N'note'
go

sp_addextendedproperty 
  @name = N'MS_Description',
  @value = N't57sc',
  @level0type = N'USER', @level0name = N'sales',
  @level1type = N'TABLE', @level1name = N'Tbl00058',
  @level2type = N'COLUMN', @level2name = N'note'
go

sp_addextendedproperty 
  @name = N'MS_Description',
  @value = N't60c',
  @level0type = N'USER', @level0name = N'dbo',
  @level1type = N'TABLE', @level1name = N'Tbl00061',
  @level2type = N'COLUMN', @level2name = N'note'
go

sp_addextendedproperty 
  @name = N'MS_Description',
  @value = N't60sc',
  @level0type = N'USER', @level0name = N'sales',
  @level1type = N'TABLE', @level1name = N'Tbl00061',
  @level2type = N'COLUMN', @level2name = N'note'
go

sp_addextendedproperty 
  @name = N'MS_Description',
  @value = N't63c',
  @level0type = N'USER', @level0name = N'dbo',
  @level1type = N'TABLE', @level1name = N'Tbl00064',
  @level2type = N'COLUMN', @level2name = N'note'
go

sp_addextendedproperty 
  @name = N'MS_Description',
  @value = N't63sc',
  @level0type = N'USER', @level0name = N'sales',
  @level1type = N'TABLE', @level1name = N'Tbl00064',
  @level2type = N'COLUMN', @level2name = N'note'
go

sp_addextendedproperty 
  @name = N'MS_Description',
  @value = N't66c',
  @level0type = N'USER', @level0name = N'dbo',
  @level1type = N'TABLE', @level1name = N'Tbl00068',
  @level2type = N'COLUMN', @level2name = N'note'
go

sp_addextendedproperty 
  @name = N'MS_Description',
  @value = N't66sc',
  @level0type = N'USER', @level0name = N'sales',
  @level1type = N'TABLE', @level1name = N'Tbl00068',
  @level2type = N'COLUMN', @level2name = N'note'
go

sp_addextendedproperty 
  @name = N'MS_Description',
  @value = N't69c',
  @level0type = N'USER', @level0name = N'dbo',
  @level1type = N'TABLE', @level1name = N'Tbl00071',
  @level2type = N'COLUMN', @level2name = N'note'
go

sp_addextendedproperty 
  @name = N'MS_Description',
  @value = N't69sc',
  @level0type = N'USER', @level0name = N'sales',
  @level1type = N'TABLE', @level1name = N'Tbl00071',
  @level2type = N'COLUMN', @level2name = N'note'
go

sp_addextendedproperty 
  @name = N'MS_Description',
  @value = N't72c',
  @level0type = N'USER', @level0name = N'dbo',
  @level1type = N'TABLE', @level1name = N'Tbl00074',
  @level2type = N'COLUMN', @level2name = N'note'
go

sp_addextendedproperty 
  @name = N'MS_Description',
  @value = N't72sc',
  @level0type = N'USER', @level0name = N'sales',
  @level1type = N'TABLE', @level1name = N'Tbl00074',
  @level2type = N'COLUMN', @level2name = N'note'
go

sp_addextendedproperty 
  @name = N'MS_Description',
  @value = N't75c',
  @level0type = N'USER', @level0name = N'dbo',
  @level1type = N'TABLE', @level1name = N'Tbl00077',
  @level2type = N'COLUMN', @level2name = N'note'
go

sp_addextendedproperty 
  @name = N'MS_Description',
  @value = N't75sc',
  @level0type = N'USER', @level0name = N'sales',
  @level1type = N'TABLE', @level1name = N'Tbl00077',
  @level2type = N'COLUMN', @level2name = N'note'
go

sp_addextendedproperty 
  @name = N'MS_Description',
  @value = N't78c',
  @level0type = N'USER', @level0name = N'dbo',
  @level1type = N'TABLE', @level1name = N'Tbl00080',
  @level2type = N'COLUMN', @level2name = N'note'
go

sp_addextendedproperty 
  @name = N'MS_Description',
  @value = N't78sc',
  @level0type = N'USER', @level0name = N'sales',
  @level1type = N'TABLE', @level1name = N'Tbl00080',
  @level2type = N'COLUMN', @level2name = N'note'
go

sp_addextendedproperty 
  @name = N'MS_Description',
  @value = N't81c',
  @level0type = N'USER', @level0name = N'dbo',
  @level1type = N'TABLE', @level1name = N'Tbl00085',
  @level2type = N'COLUMN', @level2name = N'note'
go

sp_addextendedproperty 
  @name = N'MS_Description',
  @value = N't81sc',
  @level0type = N'USER', @level0name = N'sales',
  @level1type = N'TABLE', @level1name = N'Tbl00085',
  @level2type = N'COLUMN', @level2name = N'note'
go

sp_addextendedproperty 
  @name = N'MS_Description',
  @value = N't84c',
  @level0type = N'USER', @level0name = N'dbo',
  @level1type = N'TABLE', @level1name = N'Tbl00088',
  @level2type = N'COLUMN', @level2name = N'note'
go

sp_addextendedproperty 
  @name = N'MS_Description',
  @value = N't84sc',
  @level0type = N'USER', @level0name = N'sales',
  @level1type = N'TABLE', @level1name = N'Tbl00088',
  @level2type = N'COLUMN', @level2name = N'note'
go

sp_addextendedproperty 
  @name = N'MS_Description',
  @value = N't87c',
  @level0type = N'USER', @level0name = N'dbo',
  @level1type = N'TABLE', @level1name = N'Tbl00091',
  @level2type = N'COLUMN', @level2name = N'note'
go

sp_addextendedproperty 
  @name = N'MS_Description',
  @value = N't87sc',
  @level0type = N'USER', @level0name = N'sales',
  @level1type = N'TABLE', @level1name = N'Tbl00091',
  @level2type = N'COLUMN', @level2name = N'note'
go

sp_addextendedproperty 
  @name = N'MS_Description',
  @value = N't90c',
  @level0type = N'USER', @level0name = N'dbo',
  @level1type = N'TABLE', @level1name = N'Tbl00095',
  @level2type = N'COLUMN', @level2name = N'note'
go

sp_addextendedproperty 
  @name = N'MS_Description',
  @value = N't90sc',
  @level0type = N'USER', @level0name = N'sales',
  @level1type = N'TABLE', @level1name = N'Tbl00095',
  @level2type = N'COLUMN', @level2name = N'note'
go

sp_addextendedproperty 
  @name = N'MS_Description',
  @value = N't93c',
  @level0type = N'USER', @level0name = N'dbo',
  @level1type = N'TABLE', @level1name = N'Tbl00098',
  @level2type = N'COLUMN', @level2name = N'note'
go

sp_addextendedproperty 
  @name = N'MS_Description',
  @value = N't93sc',
  @level0type = N'USER', @level0name = N'sales',
  @level1type = N'TABLE', @level1name = N'Tbl00098',
  @level2type = N'COLUMN', @level2name = N'note'
go

sp_addextendedproperty 
  @name = N'MS_Description',
  @value = N't96c',
  @level0type = N'USER', @level0name = N'dbo',
  @level1type = N'TABLE', @level1name = N'Tbl00101',
  @level2type = N'COLUMN', @level2name = N'note'
go

sp_addextendedproperty 
  @name = N'MS_Description',
  @value = N't96sc',
  @level0type = N'USER', @level0name = N'sales',
  @level1type = N'TABLE', @level1name = N'Tbl00101',
  @level2type = N'COLUMN', @level2name = N'note'
go

sp_addextendedproperty 
  @name = N'MS_Description',
  @value = N't99c',
  @level0type = N'USER', @level0name = N'dbo',
  @level1type = N'TABLE', @level1name = N'Tbl00104',
  @level2type = N'COLUMN', @level2name = N'note'
go

sp_addextendedproperty 
  @name = N'MS_Description',
  @value = N't99sc',
  @level0type = N'USER', @level0name = N'sales',
  @level1type = N'TABLE', @level1name = N'Tbl00104',
  @level2type = N'COLUMN', @level2name = N'note'
go

sp_addextendedproperty 
  @name = N'MS_Description',
  @value = N't102c',
  @level0type = N'USER', @level0name = N'dbo',
  @level1type = N'TABLE', @level1name = N'Tbl00107',
  @level2type = N'COLUMN', @level2name = N'note'
go

sp_addextendedproperty 
  @name = N'MS_Description',
  @value = N't102sc',
  @level0type = N'USER', @level0name = N'sales',
  @level1type = N'TABLE', @level1name = N'Tbl00107',
  @level2type = N'COLUMN', @level2name = N'note'
go

sp_addextendedproperty 
  @name = N'MS_Description',
  @value = N't105c',
  @level0type = N'USER', @level0name = N'dbo',
  @level1type = N'TABLE', @level1name = N'Tbl00110',
  @level2type = N'COLUMN', @level2name = N'note'
go

sp_addextendedproperty 
  @name = N'MS_Description',
  @value = N't105sc',
  @level0type = N'USER', @level0name = N'sales',
  @level1type = N'TABLE', @level1name = N'Tbl00110',
  @level2type = N'COLUMN', @level2name = N'note'
go

sp_addextendedproperty 
  @name = N'MS_Description',
  @value = N't108c',
  @level0type = N'USER', @level0name = N'dbo',
  @level1type = N'TABLE', @level1name = N'Tbl00113',
  @level2type = N'COLUMN', @level2name = N'note'
go

sp_addextendedproperty 
  @name = N'MS_Description',
  @value = N't108sc',
  @level0type = N'USER', @level0name = N'sales',
  @level1type = N'TABLE', @level1name = N'Tbl00113',
  @level2type = N'COLUMN', @level2name = N'note'
go

sp_addextendedproperty 
  @name = N'MS_Description',
  @value = N't111c',
  @level0type = N'USER', @level0name = N'dbo',
  @level1type = N'TABLE', @level1name = N'Tbl00116',
  @level2type = N'COLUMN', @level2name = N'note'
go

sp_addextendedproperty 
  @name = N'MS_Description',
  @value = N't111sc',
  @level0type = N'USER', @level0name = N'sales',
  @level1type = N'TABLE', @level1name = N'Tbl00116',
  @level2type = N'COLUMN', @level2name = N'note'
go

sp_addextendedproperty 
  @name = N'MS_Description',
  @value = N't0',
  @level0type = N'USER', @level0name = N'dbo',
  @level1type = N'TABLE', @level1name = N'Tbl00000',
  @level2type = NULL, @level2name = NULL
go

sp_addextendedproperty 
  @name = N'MS_Description',
  @value = N't0s',
  @level0type = N'USER', @level0name = N'sales',
  @level1type = N'TABLE', @level1name = N'Tbl00000',
  @level2type = NULL, @level2name = NULL
go

sp_addextendedproperty 
  @name = N'MS_Description',
  @value = N't15',
  @level0type = N'USER', @level0name = N'dbo',
  @level1type = N'TABLE', @level1name = N'Tbl00015',
  @level2type = NULL, @level2name = NULL
go

sp_addextendedproperty 
  @name = N'MS_Description',
  @value = N't15s',
  @level0type = N'USER', @level0name = N'sales',
  @level1type = N'TABLE', @level1name = N'Tbl00015',
  @level2type = NULL, @level2name = NULL
go

sp_addextendedproperty 
  @name = N'MS_Description',
  @value = N't18',
  @level0type = N'USER', @level0name = N'dbo',
  @level1type = N'TABLE', @level1name = N'Tbl00018',
  @level2type = NULL, @level2name = NULL
go

sp_addextendedproperty 
  @name = N'MS_Description',
  @value = N't18s',
  @level0type = N'USER', @level0name = N'sales',
  @level1type = N'TABLE', @level1name = N'Tbl00018',
  @level2type = NULL, @level2name = NULL
go

sp_addextendedproperty 
  @name = N'MS_Description',
  @value = N't21',
  @level0type = N'USER', @level0name = N'dbo',
  @level1type = N'TABLE', @level1name = N'Tbl00021',
  @level2type = NULL, @level2name = NULL
go

sp_addextendedproperty 
  @name = N'MS_Description',
  @value = N't21s',
  @level0type = N'USER', @level0name = N'sales',
  @level1type = N'TABLE', @level1name = N'Tbl00021',
  @level2type = NULL, @level2name = NULL
go

sp_addextendedproperty 
  @name = N'MS_Description',
  @value = N't24',
  @level0type = N'USER', @level0name = N'dbo',
  @level1type = N'TABLE', @level1name = N'Tbl00024',
  @level2type = NULL, @level2name = NULL
go

sp_addextendedproperty 
  @name = N'MS_Description',
  @value = N't24s',
  @level0type = N'USER', @level0name = N'sales',
  @level1type = N'TABLE', @level1name = N'Tbl00024',
  @level2type = NULL, @level2name = NULL
go

sp_addextendedproperty 
  @name = N'MS_Description',
  @value = N't30',
  @level0type = N'USER', @level0name = N'dbo',
  @level1type = N'TABLE', @level1name = N'Tbl00031',
  @level2type = NULL, @level2name = NULL
go

sp_addextendedproperty 
  @name = N'MS_Description',
  @value = N't30s',
  @level0type = N'USER', @level0name = N'sales',
  @level1type = N'TABLE', @level1name = N'Tbl00031',
  @level2type = NULL, @level2name = NULL
go

sp_addextendedproperty 
  @name = N'MS_Description',
  @value = N't33',
  @level0type = N'USER', @level0name = N'dbo',
  @level1type = N'TABLE', @level1name = N'Tbl00034',
  @level2type = NULL, @level2name = NULL
go

sp_addextendedproperty 
  @name = N'MS_Description',
  @value = N't33s',
  @level0type = N'USER', @level0name = N'sales',
  @level1type = N'TABLE', @level1name = N'Tbl00034',
  @level2type = NULL, @level2name = NULL
go

sp_addextendedproperty 
  @name = N'MS_Description',
  @value = N't36',
  @level0type = N'USER', @level0name = N'dbo',
  @level1type = N'TABLE', @level1name = N'Tbl00037',
  @level2type = NULL, @level2name = NULL
go

sp_addextendedproperty 
  @name = N'MS_Description',
  @value = N't36s',
  @level0type = N'USER', @level0name = N'sales',
  @level1type = N'TABLE', @level1name = N'Tbl00037',
  @level2type = NULL, @level2name = NULL
go

sp_addextendedproperty 
  @name = N'MS_Description',
  @value = N't39',
  @level0type = N'USER', @level0name = N'dbo',
  @level1type = N'TABLE', @level1name = N'Tbl00040',
  @level2type = NULL, @level2name = NULL
go

sp_addextendedproperty 
  @name = N'MS_Description',
  @value = N't39s',
  @level0type = N'USER', @level0name = N'sales',
  @level1type = N'TABLE', @level1name = N'Tbl00040',
  @level2type = NULL, @level2name = NULL
go

sp_addextendedproperty 
  @name = N'MS_Description',
  @value = N't42',
  @level0type = N'USER', @level0name = N'dbo',
  @level1type = N'TABLE', @level1name = N'Tbl00043',
  @level2type = NULL, @level2name = NULL
go

sp_addextendedproperty 
  @name = N'MS_Description',
  @value = N't42s',
  @level0type = N'USER', @level0name = N'sales',
  @level1type = N'TABLE', @level1name = N'Tbl00043',
  @level2type = NULL, @level2name = NULL
go

sp_addextendedproperty 
  @name = N'MS_Description',
  @value = N't45',
  @level0type = N'USER', @level0name = N'dbo',
  @level1type = N'TABLE', @level1name = N'Tbl00046',
  @level2type = NULL, @level2name = NULL
go

sp_addextendedproperty 
  @name = N'MS_Description',
  @value = N't45s',
  @level0type = N'USER', @level0name = N'sales',
  @level1type = N'TABLE', @level1name = N'Tbl00046',
  @level2type = NULL, @level2name = NULL
go

sp_addextendedproperty 
  @name = N'MS_Description',
  @value = N't48',
  @level0type = N'USER', @level0name = N'dbo',
  @level1type = N'TABLE', @level1name = N'Tbl00049',
  @level2type = NULL, @level2name = NULL
go

sp_addextendedproperty 
  @name = N'MS_Description',
  @value = N't48s',
  @level0type = N'USER', @level0name = N'sales',
  @level1type = N'TABLE', @level1name = N'Tbl00049',
  @level2type = NULL, @level2name = NULL
go

sp_addextendedproperty 
  @name = N'MS_Description',
  @value = N't51',
  @level0type = N'USER', @level0name = N'dbo',
  @level1type = N'TABLE', @level1name = N'Tbl00052',
  @level2type = NULL, @level2name = NULL
go

sp_addextendedproperty 
  @name = N'MS_Description',
  @value = N't51s',
  @level0type = N'USER', @level0name = N'sales',
  @level1type = N'TABLE', @level1name = N'Tbl00052',
  @level2type = NULL, @level2name = NULL
go

sp_addextendedproperty 
  @name = N'MS_Description',
  @value = N't54',
  @level0type = N'USER', @level0name = N'dbo',
  @level1type = N'TABLE', @level1name = N'Tbl00055',
  @level2type = NULL, @level2name = NULL
go

sp_addextendedproperty 
  @name = N'MS_Description',
  @value = N't54s',
  @level0type = N'USER', @level0name = N'sales',
  @level1type = N'TABLE', @level1name = N'Tbl00055',
  @level2type = NULL, @level2name = NULL
go

sp_addextendedproperty 
  @name = N'MS_Description',
  @value = N't57',
  @level0type = N'USER', @level0name = N'dbo',
  @level1type = N'TABLE', @level1name = N'Tbl00058',
  @level2type = NULL, @level2name = NULL
go

sp_addextendedproperty 
  @name = N'MS_Description',
  @value = N't57s',
  @level0type = N'USER', @level0name = N'sales',
  @level1type = N'TABLE', @level1name = N'Tbl00058',
  @level2type = NULL, @level2name = NULL
go

sp_addextendedproperty 
  @name = N'MS_Description',
  @value = N't60',
  @level0type = N'USER', @level0name = N'dbo',
  @level1type = N'TABLE', @level1name = N'Tbl00061',
  @level2type = NULL, @level2name = NULL
go

sp_addextendedproperty 
  @name = N'MS_Description',
  @value = N't60s',
  @level0type = N'USER', @level0name = N'sales',
  @level1type = N'TABLE', @level1name = N'Tbl00061',
  @level2type = NULL, @level2name = NULL
go

sp_addextendedproperty 
  @name = N'MS_Description',
  @value = N't63',
  @level0type = N'USER', @level0name = N'dbo',
  @level1type = N'TABLE', @level1name = N'Tbl00064',
  @level2type = NULL, @level2name = NULL
go

sp_addextendedproperty 
  @name = N'MS_Description',
  @value = N't63s',
  @level0type = N'USER', @level0name = N'sales',
  @level1type = N'TABLE', @level1name = N'Tbl00064',
  @level2type = NULL, @level2name = NULL
go

sp_addextendedproperty 
  @name = N'MS_Description',
  @value = N't66',
  @level0type = N'USER', @level0name = N'dbo',
  @level1type = N'TABLE', @level1name = N'Tbl00068',
  @level2type = NULL, @level2name = NULL
go

sp_addextendedproperty 
  @name = N'MS_Description',
  @value = N't66s',
  @level0type = N'USER', @level0name = N'sales',
  @level1type = N'TABLE', @level1name = N'Tbl00068',
  @level2type = NULL, @level2name = NULL
go

sp_addextendedproperty 
  @name = N'MS_Description',
  @value = N't69',
  @level0type = N'USER', @level0name = N'dbo',
  @level1type = N'TABLE', @level1name = N'Tbl00071',
  @level2type = NULL, @level2name = NULL
go

sp_addextendedproperty 
  @name = N'MS_Description',
  @value = N't69s',
  @level0type = N'USER', @level0name = N'sales',
  @level1type = N'TABLE', @level1name = N'Tbl00071',
  @level2type = NULL, @level2name = NULL
go

sp_addextendedproperty 
  @name = N'MS_Description',
  @value = N't72',
  @level0type = N'USER', @level0name = N'dbo',
  @level1type = N'TABLE', @level1name = N'Tbl00074',
  @level2type = NULL, @level2name = NULL
go

sp_addextendedproperty 
  @name = N'MS_Description',
  @value = N't72s',
  @level0type = N'USER', @level0name = N'sales',
  @level1type = N'TABLE', @level1name = N'Tbl00074',
  @level2type = NULL, @level2name = NULL
go

sp_addextendedproperty 
  @name = N'MS_Description',
  @value = N't75',
  @level0type = N'USER', @level0name = N'dbo',
  @level1type = N'TABLE', @level1name = N'Tbl00077',
  @level2type = NULL, @level2name = NULL
go

sp_addextendedproperty 
  @name = N'MS_Description',
  @value = N't75s',
  @level0type = N'USER', @level0name = N'sales',
  @level1type = N'TABLE', @level1name = N'Tbl00077',
  @level2type = NULL, @level2name = NULL
go

sp_addextendedproperty 
  @name = N'MS_Description',
  @value = N't78',
  @level0type = N'USER', @level0name = N'dbo',
  @level1type = N'TABLE', @level1name = N'Tbl00080',
  @level2type = NULL, @level2name = NULL
go

sp_addextendedproperty 
  @name = N'MS_Description',
  @value = N't78s',
  @level0type = N'USER', @level0name = N'sales',
  @level1type = N'TABLE', @level1name = N'Tbl00080',
  @level2type = NULL, @level2name = NULL
go

sp_addextendedproperty 
  @name = N'MS_Description',
  @value = N't81',
  @level0type = N'USER', @level0name = N'dbo',
  @level1type = N'TABLE', @level1name = N'Tbl00085',
  @level2type = NULL, @level2name = NULL
go

sp_addextendedproperty 
  @name = N'MS_Description',
  @value = N't81s',
  @level0type = N'USER', @level0name = N'sales',
  @level1type = N'TABLE', @level1name = N'Tbl00085',
  @level2type = NULL, @level2name = NULL
go

sp_addextendedproperty 
  @name = N'MS_Description',
  @value = N't84',
  @level0type = N'USER', @level0name = N'dbo',
  @level1type = N'TABLE', @level1name = N'Tbl00088',
  @level2type = NULL, @level2name = NULL
go

sp_addextendedproperty 
  @name = N'MS_Description',
  @value = N't84s',
  @level0type = N'USER', @level0name = N'sales',
  @level1type = N'TABLE', @level1name = N'Tbl00088',
  @level2type = NULL, @level2name = NULL
go

sp_addextendedproperty 
  @name = N'MS_Description',
  @value = N't87',
  @level0type = N'USER', @level0name = N'dbo',
  @level1type = N'TABLE', @level1name = N'Tbl00091',
  @level2type = NULL, @level2name = NULL
go

sp_addextendedproperty 
  @name = N'MS_Description',
  @value = N't87s',
  @level0type = N'USER', @level0name = N'sales',
  @level1type = N'TABLE', @level1name = N'Tbl00091',
  @level2type = NULL, @level2name = NULL
go

sp_addextendedproperty 
  @name = N'MS_Description',
  @value = N't90',
  @level0type = N'USER', @level0name = N'dbo',
  @level1type = N'TABLE', @level1name = N'Tbl00095',
  @level2type = NULL, @level2name = NULL
go

sp_addextendedproperty 
  @name = N'MS_Description',
  @value = N't90s',
  @level0type = N'USER', @level0name = N'sales',
  @level1type = N'TABLE', @level1name = N'Tbl00095',
  @level2type = NULL, @level2name = NULL
go

sp_addextendedproperty 
  @name = N'MS_Description',
  @value = N't93',
  @level0type = N'USER', @level0name = N'dbo',
  @level1type = N'TABLE', @level1name = N'Tbl00098',
  @level2type = NULL, @level2name = NULL
go

sp_addextendedproperty 
  @name = N'MS_Description',
  @value = N't93s',
  @level0type = N'USER', @level0name = N'sales',
  @level1type = N'TABLE', @level1name = N'Tbl00098',
  @level2type = NULL, @level2name = NULL
go

sp_addextendedproperty 
  @name = N'MS_Description',
  @value = N't96',
  @level0type = N'USER', @level0name = N'dbo',
  @level1type = N'TABLE', @level1name = N'Tbl00101',
  @level2type = NULL, @level2name = NULL
go

sp_addextendedproperty 
  @name = N'MS_Description',
  @value = N't96s',
  @level0type = N'USER', @level0name = N'sales',
  @level1type = N'TABLE', @level1name = N'Tbl00101',
  @level2type = NULL, @level2name = NULL
go

sp_addextendedproperty 
  @name = N'MS_Description',
  @value = N't99',
  @level0type = N'USER', @level0name = N'dbo',
  @level1type = N'TABLE', @level1name = N'Tbl00104',
  @level2type = NULL, @level2name = NULL
go

sp_addextendedproperty 
  @name = N'MS_Description',
  @value = N't99s',
  @level0type = N'USER', @level0name = N'sales',
  @level1type = N'TABLE', @level1name = N'Tbl00104',
  @level2type = NULL, @level2name = NULL
go

sp_addextendedproperty 
  @name = N'MS_Description',
  @value = N't102',
  @level0type = N'USER', @level0name = N'dbo',
  @level1type = N'TABLE', @level1name = N'Tbl00107',
  @level2type = NULL, @level2name = NULL
go

sp_addextendedproperty 
  @name = N'MS_Description',
  @value = N't102s',
  @level0type = N'USER', @level0name = N'sales',
  @level1type = N'TABLE', @level1name = N'Tbl00107',
  @level2type = NULL, @level2name = NULL
go

sp_addextendedproperty 
  @name = N'MS_Description',
  @value = N't105',
  @level0type = N'USER', @level0name = N'dbo',
  @level1type = N'TABLE', @level1name = N'Tbl00110',
  @level2type = NULL, @level2name = NULL
go

sp_addextendedproperty 
  @name = N'MS_Description',
  @value = N't105s',
  @level0type = N'USER', @level0name = N'sales',
  @level1type = N'TABLE', @level1name = N'Tbl00110',
  @level2type = NULL, @level2name = NULL
go

sp_addextendedproperty 
  @name = N'MS_Description',
  @value = N't108',
  @level0type = N'USER', @level0name = N'dbo',
  @level1type = N'TABLE', @level1name = N'Tbl00113',
  @level2type = NULL, @level2name = NULL
go

sp_addextendedproperty 
  @name = N'MS_Description',
  @value = N't108s',
  @level0type = N'USER', @level0name = N'sales',
  @level1type = N'TABLE', @level1name = N'Tbl00113',
  @level2type = NULL, @level2name = NULL
go

sp_addextendedproperty 
  @name = N'MS_Description',
  @value = N't111',
  @level0type = N'USER', @level0name = N'dbo',
  @level1type = N'TABLE', @level1name = N'Tbl00116',
  @level2type = NULL, @level2name = NULL
go

sp_addextendedproperty 
  @name = N'MS_Description',
  @value = N't111s',
  @level0type = N'USER', @level0name = N'sales',
  @level1type = N'TABLE', @level1name = N'Tbl00116',
  @level2type = NULL, @level2name = NULL
go

drop table [_TmpTable_1]
go

drop table [_TmpTable_2]
go

drop table [_TmpTable_3]
go

drop table [_TmpTable_5]
go

drop table [_TmpTable_9]
go

drop table [_TmpTable_11]
go

drop table [_TmpTable_14]
go

drop table [_TmpTable_18]
go

drop table [_TmpTable_20]
go

drop table [_TmpTable_24]
go

drop table [_TmpTable_26]
go

drop table [_TmpTable_31]
go

drop table [_TmpTable_33]
go

drop table [_TmpTable_34]
go

drop table [_TmpTable_36]
go

drop table [_TmpTable_37]
go

drop table [_TmpTable_38]
go

drop table [_TmpTable_39]
go

drop table [_TmpTable_41]
go

drop table [_TmpTable_43]
go

drop table [_TmpTable_45]
go

drop table [_TmpTable_46]
go

drop table [_TmpTable_51]
go

drop table [_TmpTable_53]
go

drop table [_TmpTable_58]
go

drop table [_TmpTable_60]
go

drop table [_TmpTable_62]
go

drop table [_TmpTable_68]
go

drop table [_TmpTable_70]
go

drop table [_TmpTable_72]
go

drop table [_TmpTable_74]
go

drop table [_TmpTable_80]
go

drop table [_TmpTable_83]
go

drop table [_TmpTable_84]
go

drop table [_TmpTable_85]
go

drop table [_TmpTable_89]
go

drop table [_TmpTable_92]
go

drop table [_TmpTable_93]
go

drop table [_TmpTable_94]
go

drop table [_TmpTable_98]
go

drop table [_TmpTable_99]
go

drop table [_TmpTable_100]
go

drop table [_TmpTable_105]
go

drop table [_TmpTable_106]
go

drop table [_TmpTable_109]
go

drop table [_TmpTable_110]
go

drop table [_TmpTable_113]
go

drop table [_TmpTable_125]
go

drop table [_TmpTable_127]
go

drop table [_TmpTable_128]
go

drop table [_TmpTable_136]
go

drop table [_TmpTable_148]
go

drop table [_TmpTable_149]
go

while (@@trancount > 0) commit
go

